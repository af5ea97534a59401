#include "fix/fix_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "basic/binary_source.h"
#include "basic/edit_spill.h"
#include "basic/source_failure.h"
#include "basic/streamed_edits.h"
#include "basic/text_edits.h"
#include "check/check_run.h"
#include "check/corrections.h"
#include "fix/fix_dialogue.h"
#include "fix/fix_edits.h"
#include "fix/fix_screen.h"
#include "fix/unified_diff.h"
#include "host/console.h"
#include "host/files.h"
#include "host/replacement.h"
#include "host/small_files.h"
#include "host/source_stamp.h"
#include "host/spill_file.h"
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
  // While a source is checked as a stream, its refusals on sight, said
  // after the check's own warnings, as when they are found after it.
  bool HoldProblems = false;
  std::vector<Text> Held;
};

// Reports a problem with a source: at once, or at the terminal once the
// dialogue is over.
void ReportProblem(FixRun& run, const Text& message) {
  if (run.HoldProblems) {
    run.Held.push_back(message);
  } else if (run.Options.Fix) {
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

// Checks the source as --check checks it, writing the findings and
// collecting the corrections; after each batch of lines, batch is called
// (when given) with them, and false from it stops the check.
bool CheckBytes(SourceInput input, Position comment_switch, FixRun& run,
                const std::function<bool()>& batch = {}) {
  run.Check.Sink.Corrected.clear();
  run.Check.Source.SourceLabel = run.Check.Source.SourcePath;
  // The word files, the code page and the ignored words, as --check has them.
  SpillFile spill;
  if (!PrepareSource(run.Check.Source.SourcePath, input, spill, run.Check.Settings, run.Check.Rules,
                     run.Check.Judge, run.Check.Source))
    return false;
  SourceReading scan = CheckReading(comment_switch, input, run.Check.Rules);
  for (bool more = true; more;) {
    more = CheckLines(scan, run.Check.Rules, run.Check.Judge, run.Check.Source, run.Check.Sink);
    if (!WriteFixFindings(run)) return false;
    if (batch && !batch()) more = false;
  }
  if (scan.Source.Error != 0) {
    ReportProblem(run, DescribeSourceFailure(scan.Source, run.Check.Source.SourcePath));
    run.Failed = true;
    return true;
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

// The edit of a correction, unless it is refused on sight (said) or
// changes nothing: false then.
bool PlanEdit(const FoundWord& found, bool in_utf8, FixRun& run, TextEdit& edit) {
  if (found.Right == found.Wrong) return false;  // right as it stands: nothing to change
  return EditOf(found, in_utf8, run, edit);
}

// Of the corrections and their edits, those that can be made together:
// when all of them together make the source read otherwise, each one
// alone, to find the one to blame. made points to the corrections of the
// check's findings: a source may have a million of them.
bool ProveEdits(std::string_view before, FixRun& run, std::vector<const FoundWord*>& made,
                std::vector<TextEdit>& edits, Text& after) {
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

// The corrections that can be made together, with their edits: first each
// on its own as refused on sight, then together (ProveEdits).
bool PlanEdits(std::string_view before, FixRun& run, std::vector<const FoundWord*>& made,
               std::vector<TextEdit>& edits, Text& after) {
  const bool in_utf8 = WrittenInUtf8(before);
  made.reserve(run.Check.Sink.Corrected.size());
  edits.reserve(run.Check.Sink.Corrected.size());
  for (const FoundWord& found : run.Check.Sink.Corrected) {
    TextEdit edit;
    if (!PlanEdit(found, in_utf8, run, edit)) continue;
    made.push_back(&found);
    edits.push_back(std::move(edit));
  }
  return ProveEdits(before, run, made, edits, after);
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

// Reports a failure of the system that leaves the source as it was.
void ReportFixFailure(int error, std::size_t edits, FixRun& run) {
  ReportProblem(
      run, "cannot fix " + QuotedName(run.Check.Source.SourcePath) + ": " + DescribeError(error));
  run.Refused += edits;
  run.Failed = true;
}

// The changes made, as Deliver lists them, from the edits kept.
bool WriteChanges(EditSpill& spill, FixRun& run) {
  if (const int error = spill.Rewind()) {
    ReportFixFailure(error, 0, run);
    return true;
  }
  const Text shown = EscapedName(run.Check.Source.SourcePath);
  Text out;
  SpilledEdit kept;
  FoundWord found;
  for (bool got = true; got;) {
    if (const int error = spill.Next(kept, got)) {
      ReportFixFailure(error, 0, run);
      return true;
    }
    if (got) {
      found.Line = kept.Edit.Line;
      found.Column = kept.Edit.Column;
      out += PlaceText(shown, found) + ": " + kept.Wrong + " -> " + kept.Right + "\n";
    }
    if (got && out.size() < 256 * 1024) continue;
    if (!Through(WriteResult(out, "changes"), run)) return false;
    out.clear();
  }
  return true;
}

// Delivers the new source of a streamed fix: its diff, read from the
// source and the new file, or the source rewritten from the new file.
bool DeliverStreamed(const Text& name, const SourceStamp& stamp, int source, int fixed,
                     EditSpill& spill, FixRun& run) {
  const Text& path = run.Check.Source.SourcePath;
  if (run.Options.Diff) {
    // The source was read more than once: a diff of bytes that changed
    // meanwhile would not be the diff of any one of them.
    struct stat info {};
    if (fstat(source, &info) != 0 || !StillStamped(info, stamp)) {
      ReportProblem(run, RewriteFailureText(
                             RewriteResult{RewriteOutcome::kChanged, 0, "", false, nullptr}, path));
      run.Refused += spill.Count();
      run.Failed = true;
      return true;
    }
    bool through = true;
    const int error =
        EmitUnifiedDiff(path, ModifiedText(stamp), source, fixed, [&](std::string_view piece) {
          through = Through(WriteResult(piece, "changes"), run);
          return through;
        });
    if (!through) return false;
    if (error != 0) ReportFixFailure(error, spill.Count(), run);
    return true;
  }
  const RewriteResult result = RewriteSourceFrom(path, stamp, fixed, !run.Options.NoBackup);
  if (result.Outcome != RewriteOutcome::kWritten) {
    ReportProblem(run, RewriteFailureText(result, path));
    run.Failed = true;
    return true;
  }
  if (stamp.Links > 1) ReportProblem(run, "warning: " + HardLinksNote(path, stamp));
  if (!WriteChanges(spill, run)) return false;
  return Through(WriteResult(ExtractNote(name, run), "changes"), run);
}

// What became of a streamed fix.
enum class Streamed { kDone, kStopped, kHeld };

// The fix of a regular file read as a stream, never held: the check keeps
// each edit in a spill file as its batch of lines is checked, the new
// source is written to another as it is made, and the proof, the diff and
// the rewrite read both files again. kHeld, having written nothing, when
// the source must be held to be fixed: the edits do not all hold together
// (the blame is found in memory), the readings do not split the lines
// alike, or no spill file can be made or written; edits then holds those
// planned.
Streamed FixStreamed(const Text& name, Position comment_switch, const SourceFile& file,
                     const SourceStamp& stamp, EditSpill& edits, FixRun& run) {
  const Text& path = run.Check.Source.SourcePath;
  EditSurvey survey;
  if (const int error = SurveyForEdits(file.Handle, survey)) {
    ReportError("cannot read " + QuotedName(path) + ": " + DescribeError(error));
    run.Failed = true;
    return Streamed::kDone;
  }
  SpillFile fixed;
  std::vector<SpillAttempt> tried;
  if (edits.Create() != 0 || fixed.Create(tried) != 0) return Streamed::kHeld;
  int spill_error = 0;
  const auto keep = [&] {
    for (const FoundWord& found : run.Check.Sink.Corrected) {
      TextEdit edit;
      if (spill_error != 0 || !PlanEdit(found, survey.InUtf8, run, edit)) continue;
      spill_error = edits.Add({std::move(edit), found.Wrong, found.Right});
    }
    run.Check.Sink.Corrected.clear();
    return true;
  };
  SourceInput input(file.Handle);
  if (const int error = input.Rewind()) {
    ReportFixFailure(error, 0, run);
    return Streamed::kDone;
  }
  const bool failed_before = run.Failed;
  run.HoldProblems = true;
  const bool checked = CheckBytes(input, comment_switch, run, keep);
  run.HoldProblems = false;
  for (const Text& held : run.Held) ReportProblem(run, held);
  run.Held.clear();
  if (!checked) return Streamed::kStopped;
  if (run.Failed && !failed_before) return Streamed::kDone;  // the source could not be read
  if (spill_error != 0) {
    ReportFixFailure(spill_error, edits.Count(), run);
    return Streamed::kDone;
  }
  if (edits.Count() == 0) return Streamed::kDone;
  const Syntax reading = run.Check.Rules.Reading;
  bool applied = false;
  std::size_t dos_edits = 0;
  SpilledFeed all(edits, edits.Count());
  int error = edits.Rewind();
  if (error == 0)
    error = ApplyFedEdits(file.Handle, survey, reading, all, fixed.handle(), applied, dos_edits);
  // Where the new file cannot be written (a limit of the file size that
  // the source itself passes, a full temporary folder), the new source
  // is made in memory, as a diff of a source needs no file.
  if (error != 0 || !applied) return Streamed::kHeld;
  for (const Syntax each : {Syntax::kDos, Syntax::kBasic}) {
    if (error != 0) break;
    if (each != reading && !ReadingsShareLines(survey)) return Streamed::kHeld;
    SpilledFeed feed(edits,
                     reading == Syntax::kBasic && each == Syntax::kDos ? dos_edits : edits.Count());
    SourceInput before(file.Handle);
    SourceInput after(fixed.handle());
    bool same = false;
    error = edits.Rewind();
    if (error == 0) error = before.Rewind();
    if (error == 0) error = after.Rewind();
    if (error == 0) error = VerifyFedEdits(before, after, reading, each, feed, same);
    if (error == 0 && !same) return Streamed::kHeld;
  }
  if (error != 0) {
    ReportFixFailure(error, edits.Count(), run);
    return Streamed::kDone;
  }
  return DeliverStreamed(name, stamp, file.Handle, fixed.handle(), edits, run) ? Streamed::kDone
                                                                               : Streamed::kStopped;
}

// The corrections kept in the spill, for the fix that holds the source.
int HeldCorrections(EditSpill& spill, std::vector<FoundWord>& words, std::vector<TextEdit>& edits) {
  if (const int error = spill.Rewind()) return error;
  words.reserve(spill.Count());
  edits.reserve(spill.Count());
  SpilledEdit kept;
  for (bool got = true;;) {
    if (const int error = spill.Next(kept, got)) return error;
    if (!got) return 0;
    FoundWord word;
    word.Line = kept.Edit.Line;
    word.Column = kept.Edit.Column;
    word.Length = kept.Edit.Length;
    word.Wrong = std::move(kept.Wrong);
    word.Right = std::move(kept.Right);
    words.push_back(std::move(word));
    edits.push_back(std::move(kept.Edit));
  }
}

// Fixes the source called name, found as --check finds it. Returns false
// when nothing more can be written.
bool FixNamed(const Text& name, Position comment_switch, FixRun& run) {
  // "-" too names a file here, "-.BAS": standard input cannot be rewritten.
  const Text source_name = DeriveNames(name).Source;
  const Text opened_name = SourceNameOf(source_name);
  SourceFile file;
  Text path;
  if (!OpenNamedSource(opened_name, run.Folders, path, file)) {
    run.Failed = true;
    return true;
  }
  run.Check.Source.SourcePath = path;
  // Closed however this ends.
  const std::unique_ptr<SourceFile, void (*)(SourceFile*)> closing(
      &file, [](SourceFile* open) { CloseSource(*open); });
  SourceStamp stamp;
  if (const int error = StampSource(file.Handle, stamp)) {
    ReportError("cannot read " + QuotedName(opened_name) + ": " + DescribeError(error));
    run.Failed = true;
    return true;
  }
  const auto binary = [&](std::string_view start) {
    const Text why = WhyBinary(start);
    if (why.empty()) return false;
    ReportProblem(run, "cannot fix " + QuotedName(path) + ": " + why);
    run.Failed = true;
    return true;
  };
  // A regular file is read again where it is needed rather than held; a
  // FIFO or a device, which cannot be rewritten anyway, is held.
  struct stat info {};
  const bool regular = fstat(file.Handle, &info) == 0 && S_ISREG(info.st_mode);
  if (regular && binary(SourceStart(file.Handle))) return true;
  EditSpill spilled;
  bool planned = false;  // the edits in spilled are the ones to prove
  if (!run.Options.Fix && regular) {
    switch (FixStreamed(source_name, comment_switch, file, stamp, spilled, run)) {
      case Streamed::kDone:
        return true;
      case Streamed::kStopped:
        return false;
      case Streamed::kHeld:
        planned = spilled.Count() > 0;  // else it was not checked yet
        break;
    }
  }
  Text before;
  SourceInput rewound(file.Handle);
  int error = regular ? rewound.Rewind() : 0;
  SourceStamp read_stamp;
  if (error == 0) error = ReadStampedSource(file.Handle, read_stamp, before);
  if (error != 0) {
    ReportError("cannot read " + QuotedName(opened_name) + ": " + DescribeError(error));
    run.Failed = true;
    return true;
  }
  if (!regular && binary(before)) return true;
  std::vector<const FoundWord*> made;
  std::vector<TextEdit> edits;
  Text after;
  std::vector<FoundWord> words;  // the corrections kept in spilled
  if (planned) {
    if (!SameStamp(read_stamp, stamp)) {
      ReportProblem(run, RewriteFailureText(
                             RewriteResult{RewriteOutcome::kChanged, 0, "", false, nullptr}, path));
      run.Failed = true;
      return true;
    }
    if (const int failed = HeldCorrections(spilled, words, edits)) {
      ReportFixFailure(failed, spilled.Count(), run);
      return true;
    }
    for (const FoundWord& word : words) made.push_back(&word);
    if (!ProveEdits(before, run, made, edits, after) || edits.empty()) return true;
    return Deliver(source_name, stamp, before, after, made, run);
  }
  if (!CheckBytes(SourceInput(before), comment_switch, run)) return false;
  if (run.Options.Fix && !ChooseAtTerminal(before, run)) return false;
  if (!PlanEdits(before, run, made, edits, after) || edits.empty()) return true;
  return Deliver(source_name, read_stamp, before, after, made, run);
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
