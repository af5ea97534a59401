#include "app/fix_dialogue.h"

#include "app/fix_screen.h"
#include "check/source_report.h"
#include "check/text_edits.h"
#include "host/console.h"
#include "host/word_file.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::string_view kEscape = "\x1b";

enum class Decision { kNone, kChanged, kLeft };

struct Walk {
  std::string_view path;
  std::string_view source;
  std::vector<std::string_view> lines;
  bool in_utf8 = false;
  std::vector<FoundWord>& found;
  std::vector<Decision> decided;
  std::vector<std::size_t> history;  // the findings decided, in order
  CheckState& check;
  Dialogue& dialogue;
};

FindingScreen ScreenOf(const Walk& walk, const FoundWord& word) {
  FindingScreen screen;
  screen.source = walk.path;
  screen.line = word.line;
  const auto index = static_cast<std::size_t>(word.line - 1);
  screen.word_line = walk.lines[index];
  screen.has_before = index > 0;
  if (screen.has_before) screen.before = walk.lines[index - 1];
  screen.has_after = index + 1 < walk.lines.size();
  if (screen.has_after) screen.after = walk.lines[index + 1];
  screen.column = word.column;
  screen.length = word.length;
  screen.suggestions = walk.check.Dictionary->Suggest(word.wrong, kMostKeptSuggestions);
  return screen;
}

bool Show(const Walk& walk, const FindingScreen& screen) {
  return WriteScreen(DrawFinding(screen, walk.check.Splitter.page, SizeOfTerminal())) == 0;
}

// Why right cannot replace the word, or nothing.
Text RefusalOf(const Walk& walk, const FoundWord& word, const Text& right) {
  Text bytes;
  if (!EncodeForSource(right, walk.in_utf8, walk.check.Splitter.page, bytes)) {
    return RefusalText(EditRefusal::kCodePage);
  }
  const EditRefusal refusal = RefuseOnSight(bytes, word.comment);
  return refusal == EditRefusal::kNone ? Text() : Text(RefusalText(refusal));
}

void Decide(Walk& walk, std::size_t index, Decision decision, const Text& right) {
  walk.found[index].right = decision == Decision::kChanged ? right : Text();
  walk.decided[index] = decision;
  walk.history.push_back(index);
}

// Takes back the decisions down to the last change, which is asked again.
// Returns the finding to go on from.
std::size_t Undo(Walk& walk, std::size_t index, Text& message) {
  std::size_t changes = 0;
  for (const std::size_t done : walk.history) changes += walk.decided[done] == Decision::kChanged;
  if (changes == 0) {
    message = "nothing to undo in this source";
    return index;
  }
  for (;;) {
    const std::size_t done = walk.history.back();
    walk.history.pop_back();
    const bool change = walk.decided[done] == Decision::kChanged;
    if (change) walk.dialogue.replace_all.erase(walk.found[done].wrong);
    walk.decided[done] = Decision::kNone;
    walk.found[done].right.clear();
    if (change) return done;
  }
}

// Reads a replacement typed at the screen. False when it is given up
// (Escape, or nothing typed) or the input ends.
bool TypeReplacement(Walk& walk, const FoundWord& word, FindingScreen& screen, Text& typed, bool& ended) {
  screen.typing = true;
  screen.question = "Replace " + word.wrong + " with: ";
  screen.typed.clear();
  for (;;) {
    if (!Show(walk, screen)) return false;
    Text key;
    if (walk.dialogue.keys.Next(key) != 0) {
      ended = true;
      return false;
    }
    if (key == kEscape) return false;
    if (key == "\r" || key == "\n") {
      typed = screen.typed;
      return !typed.empty();
    }
    if (key == "\x7f" || key == "\b") {
      while (!screen.typed.empty() && IsUtf8Continuation(screen.typed.back())) screen.typed.pop_back();
      if (!screen.typed.empty()) screen.typed.pop_back();
    } else if (!key.empty() && static_cast<unsigned char>(key.front()) >= 0x20 &&
               key.front() != kEscape.front()) {
      screen.typed += key;
    }
  }
}

// Whether the word needs no question: left or replaced for the whole run,
// or added to the words since it was found.
bool DecidedForTheRun(Walk& walk, std::size_t index) {
  const FoundWord& word = walk.found[index];
  if (walk.dialogue.leave_all.count(word.wrong) != 0 || walk.check.Dictionary->Knows(word.wrong) ||
      IsAccepted(walk.check, word.wrong)) {
    Decide(walk, index, Decision::kLeft, Text());
    return true;
  }
  const auto replacement = walk.dialogue.replace_all.find(word.wrong);
  if (replacement == walk.dialogue.replace_all.end()) return false;
  Decide(walk, index, Decision::kChanged, replacement->second);
  return true;
}

bool AddToWords(Walk& walk, const FoundWord& word, Text& message) {
  const Text file = ProjectWordFileOf(Text(walk.path));
  if (const int error = AddWordLine(file, word.wrong)) {
    message = "cannot add to " + file + ": " + DescribeError(error);
    return false;
  }
  walk.check.Accepted.Add(word.wrong, walk.check.Splitter.letters);
  return true;
}

enum class Step { kNext, kAgain, kSave, kDrop };

// Changes the word at index to right, unless right cannot stand there:
// then message says why, and it is asked again.
Step Change(Walk& walk, std::size_t index, const Text& right, Text& message) {
  message = RefusalOf(walk, walk.found[index], right);
  if (!message.empty()) return Step::kAgain;
  Decide(walk, index, Decision::kChanged, right);
  return Step::kNext;
}

Step Leave(Walk& walk, std::size_t index) {
  Decide(walk, index, Decision::kLeft, Text());
  return Step::kNext;
}

// r and R: a replacement typed; R also for the later occurrences.
Step ChangeToTyped(Walk& walk, std::size_t index, FindingScreen& screen, bool for_the_run, Text& message) {
  const FoundWord& word = walk.found[index];
  Text typed;
  bool ended = false;
  if (!TypeReplacement(walk, word, screen, typed, ended)) return ended ? Step::kDrop : Step::kAgain;
  const Step step = Change(walk, index, typed, message);
  if (step == Step::kNext && for_the_run) walk.dialogue.replace_all[word.wrong] = typed;
  return step;
}

// Asks about the finding at index and acts on the key. index is moved
// back by an undo.
Step Ask(Walk& walk, std::size_t& index, Text& message) {
  const FoundWord& word = walk.found[index];
  FindingScreen screen = ScreenOf(walk, word);
  screen.message = message;
  message.clear();
  Text key;
  if (!Show(walk, screen) || walk.dialogue.keys.Next(key) != 0) return Step::kDrop;
  if (key.size() == 1 && key.front() >= '1' && key.front() <= '9') {
    const auto chosen = static_cast<std::size_t>(key.front() - '1');
    if (chosen >= screen.suggestions.size()) return Step::kAgain;
    return Change(walk, index, screen.suggestions[chosen], message);
  }
  if (key == "r" || key == "R") return ChangeToTyped(walk, index, screen, key == "R", message);
  if (key == " " || key == "i") return Leave(walk, index);
  if (key == "I") {
    walk.dialogue.leave_all.insert(word.wrong);
    return Leave(walk, index);
  }
  if (key == "a") return AddToWords(walk, word, message) ? Leave(walk, index) : Step::kAgain;
  if (key == "u") {
    index = Undo(walk, index, message);
    return Step::kAgain;
  }
  if (key == "x") return Step::kSave;
  if (key == "q") return Step::kDrop;
  return Step::kAgain;
}

}  // namespace

WalkResult WalkFindings(std::string_view path, std::string_view source, std::vector<FoundWord>& found,
                        CheckState& check, Dialogue& dialogue) {
  Walk walk{path,  source, PhysicalLines(source), WrittenInUtf8(source), found,
            std::vector<Decision>(found.size(), Decision::kNone), {}, check, dialogue};
  WalkResult result;
  Text message;
  for (std::size_t index = 0; index < found.size();) {
    if (DecidedForTheRun(walk, index)) {
      ++index;
      continue;
    }
    const Step step = Ask(walk, index, message);
    if (step == Step::kNext) ++index;
    if (step == Step::kSave || step == Step::kDrop) {
      dialogue.stopped = true;
      result.save = step == Step::kSave;
      break;
    }
  }
  for (const Decision decision : walk.decided) result.left += decision == Decision::kLeft;
  return result;
}

}  // namespace quorvane
