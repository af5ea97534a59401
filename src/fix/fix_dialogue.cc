#include "fix/fix_dialogue.h"

#include <algorithm>
#include <optional>

#include "basic/text_edits.h"
#include "check/source_report.h"
#include "fix/fix_edits.h"
#include "fix/fix_screen.h"
#include "host/console.h"
#include "host/project_word.h"
#include "text/quoted_name.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::string_view kEscape = "\x1b";

enum class Decision { kNone, kChanged, kLeft };

// An answer to a finding's question, and what it did beyond the finding,
// so that u takes it all back.
struct Answer {
  std::size_t Index = 0;          // the finding asked about
  std::size_t DecidedBefore = 0;  // the decisions made before it
  bool ForTheRun = false;         // R or I: the run's replacements or words left changed
  std::optional<Text> Replaced;   // R: the run's replacement of the word before it, if any
  bool Added = false;             // a: the word added to its file and to the accepted words
  AddedLine AddedToFile;
  std::vector<Text> AcceptedForms;
};

struct Walk {
  std::string_view Path;
  std::string_view Source;
  std::vector<std::string_view> Lines;
  bool InUtf8 = false;
  std::vector<FoundWord>& Found;
  std::vector<Decision> Decided;
  std::vector<TextEdit> Edits;       // of each finding changed
  std::vector<std::size_t> History;  // the findings decided, in order
  std::vector<Answer> Answers;       // in order
  Text Shown[3];                     // the lines on the screen, as they now stand
  const CheckRules& Rules;
  WordJudge& Judge;
  SourceCheck& Checked;
  Dialogue& Conversation;
};

// The physical line at index as it now stands, the changes decided on it
// made; column, of the source's line, is moved as the words before it moved.
Text LineAsItStands(const Walk& walk, std::size_t index, std::size_t& column) {
  std::vector<const TextEdit*> on_line;
  for (std::size_t i = 0; i < walk.Found.size(); ++i) {
    if (walk.Decided[i] == Decision::kChanged &&
        walk.Edits[i].Line == static_cast<std::int64_t>(index + 1)) {
      on_line.push_back(&walk.Edits[i]);
    }
  }
  std::sort(on_line.begin(), on_line.end(),
            [](const TextEdit* a, const TextEdit* b) { return a->Column < b->Column; });
  const std::string_view line = walk.Lines[index];
  Text text;
  std::size_t from = 0;
  std::size_t moved = column;
  for (const TextEdit* edit : on_line) {
    const std::size_t at = edit->Column - 1;
    if (at < from || at + edit->Length > line.size()) continue;
    text.append(line.substr(from, at - from)).append(edit->Bytes);
    from = at + edit->Length;
    if (edit->Column < column) moved = moved + edit->Bytes.size() - edit->Length;
  }
  column = moved;
  return text.append(line.substr(from));
}

FindingScreen ScreenOf(Walk& walk, const FoundWord& word) {
  FindingScreen screen;
  screen.Source = walk.Path;
  screen.Line = word.Line;
  const auto index = static_cast<std::size_t>(word.Line - 1);
  std::size_t unused = 0;
  screen.Column = word.Column;
  walk.Shown[1] = LineAsItStands(walk, index, screen.Column);
  screen.WordLine = walk.Shown[1];
  screen.HasBefore = index > 0;
  if (screen.HasBefore) {
    walk.Shown[0] = LineAsItStands(walk, index - 1, unused);
    screen.Before = walk.Shown[0];
  }
  screen.HasAfter = index + 1 < walk.Lines.size();
  if (screen.HasAfter) {
    walk.Shown[2] = LineAsItStands(walk, index + 1, unused);
    screen.After = walk.Shown[2];
  }
  screen.Length = word.Length;
  screen.Suggestions = walk.Judge.Dictionary->Suggest(word.Wrong, walk.Rules.Offered,
                                                      OwnWordsOf(walk.Checked.Program));
  return screen;
}

bool Show(const Walk& walk, const FindingScreen& screen) {
  return WriteScreen(DrawFinding(screen, walk.Judge.Splitter.Page, SizeOfTerminal())) == 0;
}

// Sets edit to the one that changes the word at index to right. Returns
// why it cannot be made, where it stands or with the changes decided
// before it, or an empty text.
Text RefusalOf(const Walk& walk, std::size_t index, const Text& right, TextEdit& edit) {
  const FoundWord& word = walk.Found[index];
  Text reason = EditFor(word, right, walk.InUtf8, walk.Judge.Splitter, edit);
  if (reason.empty()) {
    std::vector<TextEdit> edits = {edit};
    for (std::size_t i = 0; i < walk.Found.size(); ++i) {
      if (walk.Decided[i] == Decision::kChanged && i != index) edits.push_back(walk.Edits[i]);
    }
    SortEdits(edits);
    Text after;
    int error = 0;
    if (!EditsHold(walk.Source, walk.Rules.Reading, edits, after, error)) {
      reason = error != 0 ? DescribeError(error) : Text(RefusalText(WhyReadOtherwise(edit.Bytes)));
    }
  }
  return reason.empty() ? reason : "cannot change " + word.Wrong + " to " + right + ": " + reason;
}

void Decide(Walk& walk, std::size_t index, Decision decision, const Text& right,
            TextEdit edit = TextEdit()) {
  walk.Found[index].Right = decision == Decision::kChanged ? right : Text();
  walk.Decided[index] = decision;
  walk.Edits[index] = std::move(edit);
  walk.History.push_back(index);
}

// Opens the answer about to be given to the finding at index.
Answer& NewAnswer(Walk& walk, std::size_t index) {
  Answer& answer = walk.Answers.emplace_back();
  answer.Index = index;
  answer.DecidedBefore = walk.History.size();
  return answer;
}

// Takes back the last answer, with the decisions made after it, and what
// it did beyond them. Returns the finding to go on from: the one it
// answered, asked again.
std::size_t Undo(Walk& walk, std::size_t index, Text& message) {
  if (walk.Answers.empty()) {
    message = "nothing to undo in this source";
    return index;
  }
  Answer answer = std::move(walk.Answers.back());
  walk.Answers.pop_back();
  const Text& word = walk.Found[answer.Index].Wrong;
  while (walk.History.size() > answer.DecidedBefore) {
    const std::size_t done = walk.History.back();
    walk.History.pop_back();
    walk.Decided[done] = Decision::kNone;
    walk.Found[done].Right.clear();
    walk.Edits[done] = TextEdit();
  }
  if (answer.ForTheRun) {
    walk.Conversation.LeaveAll.erase(word);
    walk.Conversation.ReplaceAll.erase(word);
    if (answer.Replaced) walk.Conversation.ReplaceAll[word] = *answer.Replaced;
  }
  if (answer.Added) {
    walk.Judge.Accepted.Remove(answer.AcceptedForms);
    Text reason;
    if (TakeBackProjectWord(answer.AddedToFile, reason) != 0) {
      message =
          "cannot take " + word + " out of " + QuotedName(answer.AddedToFile.Path) + ": " + reason;
    }
  }
  return answer.Index;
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
    } else if (!key.empty() && !HoldsControlCharacter(key)) {
      // A control character (C0, C1, a bidirectional one, an escape
      // sequence) is no part of a word, and would act on the screen.
      screen.Typed += key;
    }
  }
}

// Decides the finding at index and the later ones of its word not yet
// decided for the run's replacement right, as many of them in a row as
// hold together with the changes decided before: all of them, proved
// once, or else the longest run from the first that holds, found by
// halves. An R would otherwise prove the whole source again at each
// occurrence, in time the square of their count. False, and nothing
// decided, when there are no two or the first cannot stand: then it is
// proved alone, to ask about it with the reason.
bool DecideLaterOccurrences(Walk& walk, std::size_t index, const Text& right) {
  const Text& wrong = walk.Found[index].Wrong;
  std::vector<std::size_t> occurrences;
  std::vector<TextEdit> edits;
  for (std::size_t i = index; i < walk.Found.size(); ++i) {
    if (walk.Decided[i] != Decision::kNone || walk.Found[i].Wrong != wrong) continue;
    TextEdit edit;
    if (!EditFor(walk.Found[i], right, walk.InUtf8, walk.Judge.Splitter, edit).empty()) continue;
    occurrences.push_back(i);
    edits.push_back(std::move(edit));
  }
  if (occurrences.size() < 2 || occurrences.front() != index) return false;
  std::vector<TextEdit> decided;
  for (std::size_t i = 0; i < walk.Found.size(); ++i) {
    if (walk.Decided[i] == Decision::kChanged) decided.push_back(walk.Edits[i]);
  }
  const auto hold = [&](std::size_t count) {
    std::vector<TextEdit> all = decided;
    all.insert(all.end(), edits.begin(), edits.begin() + static_cast<std::ptrdiff_t>(count));
    SortEdits(all);
    Text after;
    int error = 0;
    return EditsHold(walk.Source, walk.Rules.Reading, all, after, error);
  };
  std::size_t held = occurrences.size();
  if (!hold(held)) {
    std::size_t failed = held;
    held = 0;
    while (failed - held > 1) {
      const std::size_t middle = held + (failed - held) / 2;
      if (hold(middle)) {
        held = middle;
      } else {
        failed = middle;
      }
    }
  }
  if (held == 0) return false;
  for (std::size_t k = 0; k < held; ++k)
    Decide(walk, occurrences[k], Decision::kChanged, right, std::move(edits[k]));
  return true;
}

// Whether the word needs no question: left or replaced for the whole run,
// or added to the words since it was found. A replacement for the run
// that cannot stand here is asked about, message saying why.
bool DecidedForTheRun(Walk& walk, std::size_t index, Text& message) {
  const FoundWord& word = walk.Found[index];
  if (walk.Conversation.LeaveAll.count(word.Wrong) != 0 ||
      walk.Judge.Dictionary->Knows(word.Wrong) ||
      IsAccepted(walk.Judge, walk.Checked, word.Wrong)) {
    Decide(walk, index, Decision::kLeft, Text());
    return true;
  }
  const auto replacement = walk.Conversation.ReplaceAll.find(word.Wrong);
  if (replacement == walk.Conversation.ReplaceAll.end()) return false;
  if (DecideLaterOccurrences(walk, index, replacement->second)) return true;
  TextEdit edit;
  message = RefusalOf(walk, index, replacement->second, edit);
  if (!message.empty()) return false;
  Decide(walk, index, Decision::kChanged, replacement->second, std::move(edit));
  return true;
}

bool AddToWords(Walk& walk, std::size_t index, Text& message) {
  const FoundWord& word = walk.Found[index];
  Text file;
  Text reason;
  AddedLine added;
  if (AddProjectWord(Text(walk.Path), word.Wrong, file, reason, added) != 0) {
    message = "cannot add to " + QuotedName(file) + ": " + reason;
    return false;
  }
  Answer& answer = NewAnswer(walk, index);
  answer.Added = true;
  answer.AddedToFile = std::move(added);
  walk.Judge.Accepted.Add(word.Wrong, walk.Judge.Splitter.Letters, answer.AcceptedForms);
  Decide(walk, index, Decision::kLeft, Text());
  return true;
}

enum class Step { kNext, kAgain, kSave, kDrop };

// Changes the word at index to right, unless right cannot stand there:
// then message says why, and it is asked again. for_the_run: R, the later
// occurrences too.
Step Change(Walk& walk, std::size_t index, const Text& right, bool for_the_run, Text& message) {
  TextEdit edit;
  message = RefusalOf(walk, index, right, edit);
  if (!message.empty()) return Step::kAgain;
  Answer& answer = NewAnswer(walk, index);
  if (for_the_run) {
    answer.ForTheRun = true;
    std::unordered_map<Text, Text>& all = walk.Conversation.ReplaceAll;
    const Text& wrong = walk.Found[index].Wrong;
    if (const auto before = all.find(wrong); before != all.end()) answer.Replaced = before->second;
    all[wrong] = right;
  }
  Decide(walk, index, Decision::kChanged, right, std::move(edit));
  return Step::kNext;
}

// i, space and I: the word left; I also its later occurrences.
Step Leave(Walk& walk, std::size_t index, bool for_the_run) {
  NewAnswer(walk, index).ForTheRun = for_the_run;
  if (for_the_run) walk.Conversation.LeaveAll.insert(walk.Found[index].Wrong);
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
  return Change(walk, index, typed, for_the_run, message);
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
    return Change(walk, index, screen.Suggestions[chosen], false, message);
  }
  if (key == "r" || key == "R") return ChangeToTyped(walk, index, screen, key == "R", message);
  if (key == " " || key == "i" || key == "I") return Leave(walk, index, key == "I");
  if (key == "a") return AddToWords(walk, index, message) ? Step::kNext : Step::kAgain;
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
                        std::vector<FoundWord>& found, const CheckRules& rules, WordJudge& judge,
                        SourceCheck& checked, Dialogue& dialogue) {
  Walk walk{path,
            source,
            PhysicalLines(source, rules.Reading),
            WrittenInUtf8(source),
            found,
            std::vector<Decision>(found.size(), Decision::kNone),
            std::vector<TextEdit>(found.size()),
            {},
            {},
            {},
            rules,
            judge,
            checked,
            dialogue};
  WalkResult result;
  Text message;
  for (std::size_t index = 0; index < found.size();) {
    // Decided already with an earlier occurrence of its word (R), or
    // left, replaced or added to the words since it was found.
    if (walk.Decided[index] != Decision::kNone || DecidedForTheRun(walk, index, message)) {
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
