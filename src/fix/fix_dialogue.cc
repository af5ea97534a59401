#include "fix/fix_dialogue.h"

#include "basic/text_edits.h"
#include "check/source_report.h"
#include "fix/fix_screen.h"
#include "host/console.h"
#include "host/project_word.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::string_view kEscape = "\x1b";

enum class Decision { kNone, kChanged, kLeft };

struct Walk {
  std::string_view Path;
  std::string_view Source;
  std::vector<std::string_view> Lines;
  bool InUtf8 = false;
  std::vector<FoundWord>& Found;
  std::vector<Decision> Decided;
  std::vector<std::size_t> History;  // the findings decided, in order
  SpellCheck& Check;
  Dialogue& Conversation;
};

FindingScreen ScreenOf(const Walk& walk, const FoundWord& word) {
  FindingScreen screen;
  screen.Source = walk.Path;
  screen.Line = word.Line;
  const auto index = static_cast<std::size_t>(word.Line - 1);
  screen.WordLine = walk.Lines[index];
  screen.HasBefore = index > 0;
  if (screen.HasBefore) screen.Before = walk.Lines[index - 1];
  screen.HasAfter = index + 1 < walk.Lines.size();
  if (screen.HasAfter) screen.After = walk.Lines[index + 1];
  screen.Column = word.Column;
  screen.Length = word.Length;
  screen.Suggestions = walk.Check.Judge.Dictionary->Suggest(word.Wrong, walk.Check.Rules.Offered);
  return screen;
}

bool Show(const Walk& walk, const FindingScreen& screen) {
  return WriteScreen(DrawFinding(screen, walk.Check.Judge.Splitter.Page, SizeOfTerminal())) == 0;
}

// Why right cannot replace the word, or nothing.
Text RefusalOf(const Walk& walk, const FoundWord& word, const Text& right) {
  Text bytes;
  if (!EncodeForSource(right, walk.InUtf8, walk.Check.Judge.Splitter.Page, bytes)) {
    return RefusalText(EditRefusal::kCodePage);
  }
  const EditRefusal refusal = RefuseOnSight(bytes, word.Comment);
  return refusal == EditRefusal::kNone ? Text() : Text(RefusalText(refusal));
}

void Decide(Walk& walk, std::size_t index, Decision decision, const Text& right) {
  walk.Found[index].Right = decision == Decision::kChanged ? right : Text();
  walk.Decided[index] = decision;
  walk.History.push_back(index);
}

// Takes back the decisions down to the last change, which is asked again.
// Returns the finding to go on from.
std::size_t Undo(Walk& walk, std::size_t index, Text& message) {
  std::size_t changes = 0;
  for (const std::size_t done : walk.History) changes += walk.Decided[done] == Decision::kChanged;
  if (changes == 0) {
    message = "nothing to undo in this source";
    return index;
  }
  for (;;) {
    const std::size_t done = walk.History.back();
    walk.History.pop_back();
    const bool change = walk.Decided[done] == Decision::kChanged;
    if (change) walk.Conversation.ReplaceAll.erase(walk.Found[done].Wrong);
    walk.Decided[done] = Decision::kNone;
    walk.Found[done].Right.clear();
    if (change) return done;
  }
}

// Reads a replacement typed at the screen. False when it is given up
// (Escape, or nothing typed) or the input ends.
bool TypeReplacement(Walk& walk, const FoundWord& word, FindingScreen& screen, Text& typed,
                     bool& ended) {
  screen.Typing = true;
  screen.Question = "Replace " + word.Wrong + " with: ";
  screen.Typed.clear();
  for (;;) {
    if (!Show(walk, screen)) return false;
    Text key;
    if (walk.Conversation.Keys.Next(key) != 0) {
      ended = true;
      return false;
    }
    if (key == kEscape) return false;
    if (key == "\r" || key == "\n") {
      typed = screen.Typed;
      return !typed.empty();
    }
    if (key == "\x7f" || key == "\b") {
      while (!screen.Typed.empty() && IsUtf8Continuation(screen.Typed.back()))
        screen.Typed.pop_back();
      if (!screen.Typed.empty()) screen.Typed.pop_back();
    } else if (!key.empty() && static_cast<unsigned char>(key.front()) >= 0x20 &&
               key.front() != kEscape.front()) {
      screen.Typed += key;
    }
  }
}

// Whether the word needs no question: left or replaced for the whole run,
// or added to the words since it was found.
bool DecidedForTheRun(Walk& walk, std::size_t index) {
  const FoundWord& word = walk.Found[index];
  if (walk.Conversation.LeaveAll.count(word.Wrong) != 0 ||
      walk.Check.Judge.Dictionary->Knows(word.Wrong) ||
      IsAccepted(walk.Check.Judge, walk.Check.Source, word.Wrong)) {
    Decide(walk, index, Decision::kLeft, Text());
    return true;
  }
  const auto replacement = walk.Conversation.ReplaceAll.find(word.Wrong);
  if (replacement == walk.Conversation.ReplaceAll.end()) return false;
  Decide(walk, index, Decision::kChanged, replacement->second);
  return true;
}

bool AddToWords(Walk& walk, const FoundWord& word, Text& message) {
  Text file;
  Text reason;
  if (AddProjectWord(Text(walk.Path), word.Wrong, file, reason) != 0) {
    message = "cannot add to " + file + ": " + reason;
    return false;
  }
  walk.Check.Judge.Accepted.Add(word.Wrong, walk.Check.Judge.Splitter.Letters);
  return true;
}

enum class Step { kNext, kAgain, kSave, kDrop };

// Changes the word at index to right, unless right cannot stand there:
// then message says why, and it is asked again.
Step Change(Walk& walk, std::size_t index, const Text& right, Text& message) {
  message = RefusalOf(walk, walk.Found[index], right);
  if (!message.empty()) return Step::kAgain;
  Decide(walk, index, Decision::kChanged, right);
  return Step::kNext;
}

Step Leave(Walk& walk, std::size_t index) {
  Decide(walk, index, Decision::kLeft, Text());
  return Step::kNext;
}

// r and R: a replacement typed; R also for the later occurrences.
Step ChangeToTyped(Walk& walk, std::size_t index, FindingScreen& screen, bool for_the_run,
                   Text& message) {
  const FoundWord& word = walk.Found[index];
  Text typed;
  bool ended = false;
  if (!TypeReplacement(walk, word, screen, typed, ended)) return ended ? Step::kDrop : Step::kAgain;
  const Step step = Change(walk, index, typed, message);
  if (step == Step::kNext && for_the_run) walk.Conversation.ReplaceAll[word.Wrong] = typed;
  return step;
}

// Asks about the finding at index and acts on the key. index is moved
// back by an undo.
Step Ask(Walk& walk, std::size_t& index, Text& message) {
  const FoundWord& word = walk.Found[index];
  FindingScreen screen = ScreenOf(walk, word);
  screen.Message = message;
  message.clear();
  Text key;
  if (!Show(walk, screen) || walk.Conversation.Keys.Next(key) != 0) return Step::kDrop;
  if (key.size() == 1 && key.front() >= '1' && key.front() <= '9') {
    const auto chosen = static_cast<std::size_t>(key.front() - '1');
    if (chosen >= screen.Suggestions.size()) return Step::kAgain;
    return Change(walk, index, screen.Suggestions[chosen], message);
  }
  if (key == "r" || key == "R") return ChangeToTyped(walk, index, screen, key == "R", message);
  if (key == " " || key == "i") return Leave(walk, index);
  if (key == "I") {
    walk.Conversation.LeaveAll.insert(word.Wrong);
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

WalkResult WalkFindings(std::string_view path, std::string_view source,
                        std::vector<FoundWord>& found, SpellCheck& check, Dialogue& dialogue) {
  Walk walk{path,
            source,
            PhysicalLines(source, check.Rules.Reading),
            WrittenInUtf8(source),
            found,
            std::vector<Decision>(found.size(), Decision::kNone),
            {},
            check,
            dialogue};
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
      dialogue.Stopped = true;
      result.Save = step == Step::kSave;
      break;
    }
  }
  for (const Decision decision : walk.Decided) result.Left += decision == Decision::kLeft;
  return result;
}

}  // namespace quorvane
