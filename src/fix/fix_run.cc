#include "fix/fix_run.h"

#include <algorithm>

#include "basic/binary_source.h"
#include "basic/source_failure.h"
#include "basic/text_edits.h"
#include "check/check_run.h"
#include "check/corrections.h"
#include "fix/fix_dialogue.h"
#include "fix/fix_edits.h"
#include "fix/fix_screen.h"
#include "fix/unified_diff.h"
#include "host/console.h"
#include "host/replacement.h"
#include "host/small_files.h"
#include "host/source_stamp.h"
#include "host/terminal.h"
#include "names/dos_names.h"
#include "names/name_shape.h"
#include "names/named_source.h"
#include "names/stream_guard.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

struct FixRun {
  explicit FixRun(const CheckOptions& asked) : Options(asked) {}

  const CheckOptions& Options;
  SpellCheck Check;
  CorrectionList Corrections;
  FolderIndex Folders;        // each folder listed once for the whole run
  std::size_t Refused = 0;    // corrections not made, in every source
  std::size_t Remaining = 0;  // at the terminal: findings neither changed nor left
  bool Failed = false;        // a source could not be read or written
  // At the terminal: the keys, and the changes and the problems, said
  // once the screen, which would draw over them, is no longer needed.
  Dialogue Conversation;
  KeyMode Keys;
  Text Said;
  Text Problems;
  bool ReaderGone = false;  // standard output's reader went away: the run stops
};

// Reports a problem with a source: at once, or at the terminal once the
// dialogue is over.
void ReportProblem(FixRun& run, const Text& message) {
  if (run.Options.Fix) {
    run.Problems += "quorvane: " + EscapedName(message) + "\n";
  } else {
    ReportError(message);
  }
}

// Whether the result went out; a reader gone is noted, to end the run.
bool Through(Written written, FixRun& run) {
  if (written == Written::kReaderGone) run.ReaderGone = true;
  return written == Written::kAll;
}

// The findings the list does not correct go where --check puts them, but
// with --diff standard output is the diff's alone.
bool WriteFixFindings(FixRun& run) {
  return Through(WriteFindings(run.Check.Sink, run.Options.Diff ? Stream::kError : Stream::kOutput),
                 run);
}

bool ReadCorrections(const Text& path, CorrectionList& list) {
  Text bytes;
  if (!ReadListFile(path, Dash::kFileName, bytes)) return false;
  std::size_t bad_line = 0;
  Text why;
  if (!ParseCorrections(bytes, list, bad_line, why)) {
    ReportError("cannot use " + QuotedName(path) + ": " +
                (bad_line == 0
                     ? why
                     : "line " + NumberText(static_cast<std::int64_t>(bad_line)) + " " + why));
    return false;
  }
  return true;
}

// Checks the bytes as --check checks a source, writing the findings and
// collecting the corrections.
bool CheckBytes(std::string_view bytes, Position comment_switch, FixRun& run) {
  run.Check.Sink.Corrected.clear();
  run.Check.Source.SourceLabel = run.Check.Source.SourcePath;
  // The word files, the code page and the ignored words, as --check has them.
  SourceInput input(bytes);
  SpillFile spill;
  if (!PrepareSource(run.Check.Source.SourcePath, input, spill, run.Check.Settings, run.Check.Rules,
                     run.Check.Judge, run.Check.Source))
    return false;
  SourceReading scan = CheckReading(comment_switch, input, run.Check.Rules);
  for (bool more = true; more;) {
    more = CheckLines(scan, run.Check.Rules, run.Check.Judge, run.Check.Source, run.Check.Sink);
    if (!WriteFixFindings(run)) return false;
  }
  WarnOfMixedLineEnds(scan.Source, run.Check.Source.SourcePath);
  WarnOfDataLeftUnread(scan.Source, scan.PhysicalLineNumber, run.Check.Source.SourcePath);
  return true;
}

// FILE:LINE:COLUMN, the name as shown (quoted on standard error, escaped
// on a line that editors read back).
Text PlaceText(const Text& shown, const FoundWord& found) {
  return shown + ":" + NumberText(found.Line) + ":" +
         NumberText(static_cast<std::int64_t>(found.Column));
}

void ReportRefused(const FoundWord& found, std::string_view reason, FixRun& run) {
  ReportProblem(run, PlaceText(QuotedName(run.Check.Source.SourcePath), found) +
                         ": cannot change " + found.Wrong + " to " + found.Right + ": " +
                         Text(reason));
  ++run.Refused;
}

// The edit that makes a correction, in the source's encoding; false, the
// refusal reported, when it cannot be made.
bool EditOf(const FoundWord& found, bool in_utf8, FixRun& run, TextEdit& edit) {
  const Text refusal = EditFor(found, found.Right, in_utf8, run.Check.Judge.Splitter, edit);
  if (refusal.empty()) return true;
  ReportRefused(found, refusal, run);
  return false;
}

// The corrections that can be made together, with their edits: first each
// on its own as refused on sight, then, when all of them together make the
// source read otherwise, each one alone, to find the one to blame. made
// points to the corrections of the check's findings: a source may have a
// million of them.
bool PlanEdits(std::string_view before, FixRun& run, std::vector<const FoundWord*>& made,
               std::vector<TextEdit>& edits, Text& after) {
  const bool in_utf8 = WrittenInUtf8(before);
  made.reserve(run.Check.Sink.Corrected.size());
  edits.reserve(run.Check.Sink.Corrected.size());
  for (const FoundWord& found : run.Check.Sink.Corrected) {
    TextEdit edit;
    if (found.Right == found.Wrong) continue;  // right as it stands: nothing to change
    if (!EditOf(found, in_utf8, run, edit)) continue;
    made.push_back(&found);
    edits.push_back(std::move(edit));
  }
  if (edits.empty()) return true;
  int error = 0;
  if (EditsHold(before, run.Check.Rules.Reading, edits, after, error)) return true;
  std::vector<const FoundWord*> kept;
  std::vector<TextEdit> kept_edits;
  for (std::size_t i = 0; i < edits.size() && error == 0; ++i) {
    if (EditsHold(before, run.Check.Rules.Reading, {edits[i]}, after, error)) {
      kept.push_back(made[i]);
      kept_edits.push_back(edits[i]);
    } else if (error == 0) {
      ReportRefused(*made[i], RefusalText(WhyReadOtherwise(edits[i].Bytes)), run);
    }
  }
  made = std::move(kept);
  edits = std::move(kept_edits);
  if (error == 0 && EditsHold(before, run.Check.Rules.Reading, edits, after, error)) return true;
  ReportProblem(
      run, "cannot fix " + QuotedName(run.Check.Source.SourcePath) + ": " +
               (error != 0 ? DescribeError(error) : Text(RefusalText(EditRefusal::kCodeChanged))));
  run.Refused += made.size();
  if (error != 0) run.Failed = true;  // the system failed, as a failed write does
  return false;
}

// Says that the extract of the source, if there is one, no longer shows it.
Text ExtractNote(const Text& name, FixRun& run) {
  const Backslash backslash = run.Check.Source.SourcePath.find('\\') != Text::npos
                                  ? Backslash::kOrdinary
                                  : Backslash::kEither;
  const DosName extract = ResolveDosName(DeriveNames(name).Extract, run.Folders, backslash);
  FileIdentity identity;
  if (!extract.Matches.empty() || IdentifyPath(extract.Path, identity) != 0) return "";
  return QuotedName(extract.Path) + " is now older than " +
         QuotedName(run.Check.Source.SourcePath) + "\n";
}

Text RewriteFailureText(const RewriteResult& result, const Text& path) {
  const char* what = result.Outcome == RewriteOutcome::kFailed ? "cannot write " : "cannot fix ";
  return what + QuotedName(path) + ": " + RewriteFailureReason(result);
}

// Writes the fixed source, or its diff, and says what was changed.
bool Deliver(const Text& name, const SourceStamp& stamp, std::string_view before,
             std::string_view after, const std::vector<const FoundWord*>& made, FixRun& run) {
  Text out;
  if (run.Options.Diff) {
    AppendUnifiedDiff(run.Check.Source.SourcePath, ModifiedText(stamp), before, after, out);
  } else {
    const RewriteResult result =
        RewriteSource(run.Check.Source.SourcePath, stamp, after, !run.Options.NoBackup);
    if (result.Outcome != RewriteOutcome::kWritten) {
      ReportProblem(run, RewriteFailureText(result, run.Check.Source.SourcePath));
      run.Failed = true;
      return true;
    }
    if (stamp.Links > 1)
      ReportProblem(run, "warning: " + HardLinksNote(run.Check.Source.SourcePath, stamp));
    for (const FoundWord* found : made) {
      out += PlaceText(EscapedName(run.Check.Source.SourcePath), *found) + ": " + found->Wrong +
             " -> " + found->Right + "\n";
    }
    out += ExtractNote(name, run);
  }
  if (run.Options.Fix) {
    run.Said += out;
    return true;
  }
  return Through(WriteResult(out, "changes"), run);
}

// At the terminal: the user's choice for each finding, the right words of
// those to change set and the others dropped.
bool ChooseAtTerminal(std::string_view before, FixRun& run) {
  std::vector<FoundWord>& found = run.Check.Sink.Corrected;
  // A word hyphenated across two literals is no word to replace: it is
  // left as it stands.
  run.Remaining += static_cast<std::size_t>(
      std::erase_if(found, [](const FoundWord& word) { return word.Joined; }));
  if (found.empty() || run.Conversation.Stopped) {
    run.Remaining += found.size();
    return true;
  }
  if (const int error = run.Keys.Enter()) {
    ReportError("cannot use the terminal: " + DescribeError(error));
    return false;
  }
  const WalkResult walk = WalkFindings(run.Check.Source.SourcePath, before, found, run.Check.Rules,
                                       run.Check.Judge, run.Check.Source, run.Conversation);
  WriteScreen(ClearedScreen());
  if (!walk.Save) {
    for (FoundWord& word : found) word.Right.clear();
  }
  const auto changed = static_cast<std::size_t>(std::count_if(
      found.begin(), found.end(), [](const FoundWord& word) { return !word.Right.empty(); }));
  run.Remaining += found.size() - changed - walk.Left;
  std::erase_if(found, [](const FoundWord& word) { return word.Right.empty(); });
  return true;
}

// Fixes the source called name, found as --check finds it. Returns false
// when nothing more can be written.
bool FixNamed(const Text& name, Position comment_switch, FixRun& run) {
  // "-" too names a file here, "-.BAS": standard input cannot be rewritten.
  const Text source_name = DeriveNames(name).Source;
  WholeSource read;
  if (!ReadWholeSource(source_name, run.Folders, read)) {
    run.Failed = true;
    return true;
  }
  run.Check.Source.SourcePath = read.Path;
  if (const Text binary = WhyBinary(read.Bytes); !binary.empty()) {
    ReportProblem(run, "cannot fix " + QuotedName(read.Path) + ": " + binary);
    run.Failed = true;
    return true;
  }
  const SourceStamp& stamp = read.Stamp;
  const Text& before = read.Bytes;
  if (!CheckBytes(before, comment_switch, run)) return false;
  if (run.Options.Fix && !ChooseAtTerminal(before, run)) return false;
  std::vector<const FoundWord*> made;
  std::vector<TextEdit> edits;
  Text after;
  if (!PlanEdits(before, run, made, edits, after) || edits.empty()) return true;
  return Deliver(source_name, stamp, before, after, made, run);
}

}  // namespace

int RunFix(const CheckOptions& options, const std::vector<Text>& names, Position comment_switch) {
  if (RefuseClash(ConsoleClashOfSources(names))) return kCheckFailed;
  FixRun run(options);
  if (!PrepareCheck(options, run.Check.Settings, run.Check.Rules, run.Check.Judge))
    return kCheckFailed;
  if (options.FixFrom) {
    if (!ReadCorrections(*options.FixFrom, run.Corrections)) return kCheckFailed;
    run.Check.Sink.Corrections = &run.Corrections;
  }
  run.Check.Sink.CollectMisspelled = options.Fix;
  run.Check.Rules.SuggestLater = options.Fix;
  bool written = true;
  for (const Text& name : names) {
    if (!FixNamed(name, comment_switch, run)) {
      written = false;
      break;
    }
  }
  run.Keys.Leave();
  WriteErrorOutput(run.Problems);
  if (run.ReaderGone) return kBrokenPipeStatus;
  if (const Written written = WriteResult(run.Said, "changes"); written != Written::kAll) {
    return StatusAfter(written, kCheckFailed);
  }
  if (run.Failed || !written) return kCheckFailed;
  const std::size_t remaining = options.Fix ? run.Remaining : run.Check.Sink.Misspelled;
  return remaining + run.Refused > 0 ? kCheckMisspelled : kCheckClean;
}

}  // namespace quorvane
