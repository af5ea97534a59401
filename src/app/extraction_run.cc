#include "app/extraction_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "app/usage.h"
#include "extract/extract_source.h"
#include "extract/run_files.h"
#include "extract/run_plan.h"
#include "extract/run_state.h"
#include "host/console.h"
#include "host/exit_status.h"
#include "host/paths.h"
#include "names/name_shape.h"
#include "names/stream_guard.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

// The descriptor -o names: standard output for "-", an open file for its
// system name (/dev/stdout, /dev/fd/N), or -1.
int OutputDescriptor(const CommandLine& line) {
  if (!line.Output) return -1;
  return *line.Output == kStandardStream ? STDOUT_FILENO : DescriptorNamedBy(*line.Output);
}

// Whether the records go to standard output, where nothing else may go.
bool RecordsToStandardOutput(const CommandLine& line) {
  return OutputDescriptor(line) == STDOUT_FILENO;
}

// Points the state's extract where -o says, if it says.
void AimExtract(const CommandLine& line, RunState& state) {
  if (!line.Output) return;
  state.ExtractName = state.ExtractPath = *line.Output;
  state.ExtractDescriptor = OutputDescriptor(line);
}

// The console's words before and after the reply.
const char kPrompt[] = "Source file name: ";
const char kAfterReply[] = "\r\n";

// Asks for the source name on standard input. The prompt is written, or,
// with a held console, added to held. Returns 0, or the system's error
// code when standard input cannot be read.
int AskForName(RunState& state, Text* held) {
  if (held == nullptr) ConsoleWrite(kPrompt);
  const int error = ReadReply(state.SourceName);
  if (held == nullptr) {
    ConsoleWrite(kAfterReply);
  } else {
    *held += kPrompt;
    *held += kAfterReply;
  }
  if (error != 0) {
    ReportError("cannot read the source name: " + DescribeError(error));
    return error;
  }
  // The system would take the name only up to the NUL: another file.
  if (state.SourceName.find('\0') != Text::npos) {
    ReportError("cannot read the source name: it holds a NUL byte");
    return EINVAL;
  }
  // A switch given on the command line alone is forgotten here.
  state.CommentSwitch = ApplySwitch(state.SourceName);
  return 0;
}

void SetDerivedNames(RunState& state, const CommandLine& line) {
  DerivedNames derived =
      DeriveNames(state.SourceName,
                  line.LongNames ? ExtractNameRule::kLastPeriod : ExtractNameRule::kFirstPeriod);
  state.SourceName = std::move(derived.Source);
  state.ExtractName = std::move(derived.Extract);
}

// Extracts each source in turn, going on after a failure, with what the
// options ask of its files; a file named twice is extracted once. Each
// source has a state of its own, so that its buffers go with it. After
// several sources, a line sums up. The banner comes first, when it is
// wanted and has not come before the prompt, and what the console held
// back of the dialogue; a console that is a file of the run is refused
// before them. Returns 1 when any failed, else 0.
int ExtractAll(std::vector<RunState>& named, const CommandLine& line, bool banner,
               const Text& held = {}) {
  const bool quiet = line.Quiet || RecordsToStandardOutput(line);
  CollectionState run;
  PlanSources(named, run);
  PlanLists(line.NameLists, run);
  if (ConsoleMayBeAFile()) {
    for (RunState& state : named) AimExtract(line, state);
    if (RefuseClash(ConsoleClash(FilesOfRun(named, run)))) return kExtractFailed;
  }
  if (banner) WriteBanner();
  ConsoleWrite(held);
  std::size_t made = 0;
  std::size_t failed = 0;
  for (std::size_t i = 0; i < run.Sources.size(); ++i) {
    const PlannedSource& planned = run.Sources[i];
    if (const PlannedSource* earlier = EarlierMention(run, i)) {
      ReportWarning(QuotedName(planned.SourceName) + " is the same file as " +
                    QuotedName(earlier->SourceName) + ": it is extracted once");
      continue;
    }
    RunState state;
    state.SourceName = planned.SourceName;
    state.SourcePath = planned.Path;
    state.ExtractName = planned.ExtractName;
    state.CommentSwitch = planned.CommentSwitch;
    state.Quiet = quiet;
    state.Reading = line.Reading;
    AimExtract(line, state);
    const int status = ExtractSource(state, run);
    if (status == kBrokenPipeStatus) return status;
    if (status == kExtracted) {
      ++made;
    } else {
      ++failed;
    }
  }
  if (run.Sources.size() > 1 && !quiet) {
    ConsoleWriteLine(Counted(made, "extract", "extracts") + " created, " +
                     Counted(failed, "source", "sources") + " failed.");
  }
  return failed == 0 ? kExtracted : kExtractFailed;
}

// Whether the run talks on the console: not with -q, nor where the
// records go.
bool WantsBanner(const CommandLine& line) { return !line.Quiet && !RecordsToStandardOutput(line); }

// A console that is a regular file may be the very source the reply names
// (quorvane >> g.bas): then the banner and the prompt, which nobody sees
// there, are held back until the name is known and the console is found
// to be no file of the run.
int ExtractAskedFor(const CommandLine& line) {
  const bool hold = ConsoleMayBeAFile();
  if (WantsBanner(line) && !hold) WriteBanner();
  Text held;
  std::vector<RunState> asked(1);
  const int error = AskForName(asked.front(), hold ? &held : nullptr);
  if (error != 0 || asked.front().SourceName.empty()) {
    if (hold && WantsBanner(line)) WriteBanner();
    ConsoleWrite(held);
    return error != 0 ? kExtractFailed : kExtracted;
  }
  SetDerivedNames(asked.front(), line);
  return ExtractAll(asked, line, hold && WantsBanner(line), held);
}

// The sources by name, with the names of their extracts.
int ExtractEach(const SourceList& sources, const CommandLine& line) {
  std::vector<RunState> named(sources.Names.size());
  for (std::size_t i = 0; i < named.size(); ++i) {
    named[i].SourceName = sources.Names[i];
    named[i].CommentSwitch = sources.CommentSwitch;
    if (named[i].SourceName != kStandardStream) SetDerivedNames(named[i], line);
  }
  return ExtractAll(named, line, WantsBanner(line));
}

}  // namespace

int RunExtracts(const CommandLine& line, const SourceList& sources) {
  if (sources.Names.empty() && line.NameLists.empty()) return ExtractAskedFor(line);
  return ExtractEach(sources, line);
}

}  // namespace quorvane
