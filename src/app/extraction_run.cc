#include "app/extraction_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "app/extract_source.h"
#include "app/name_shape.h"
#include "app/run_plan.h"
#include "app/run_state.h"
#include "app/usage.h"
#include "host/console.h"

namespace quorvane {

namespace {

// Why the sources and the options do not go together, or nothing.
Text MisuseOf(const CommandLine& line, const SourceList& sources) {
  const auto& names = sources.names;
  const bool reads_input = std::find(names.begin(), names.end(), kStandardStream) != names.end();
  const auto& lists = line.name_lists;
  if (reads_input && std::find(lists.begin(), lists.end(), kStandardStream) != lists.end()) {
    return "standard input cannot be both a list of names and a source";
  }
  if (reads_input && !line.output) return "a source read from standard input needs -o";
  if (line.output && names.size() > 1) {
    return "option '--output' takes one source, not " + NumberText(static_cast<std::int64_t>(names.size()));
  }
  // The prompt would go where the records go.
  if (line.output == kStandardStream && names.empty() && lists.empty()) {
    return "-o - needs a source name (- for standard input)";
  }
  return "";
}

// Asks for the source name on standard input. Returns 0, or the system's
// error code when standard input cannot be read.
int AskForName(RunState& state) {
  ConsoleWrite("Source file name: ");
  const int error = ReadReply(state.SourceName);
  ConsoleWriteLine("");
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

void SetDerivedNames(RunState& state) {
  DerivedNames derived = DeriveNames(state.SourceName);
  state.SourceName = std::move(derived.source);
  state.ExtractName = std::move(derived.extract);
}

// Extracts each source in turn, going on after a failure, with what the
// options ask of its files; a file named twice is extracted once. Each
// source has a state of its own, so that its buffers go with it. After
// several sources, a line sums up. Returns 1 when any failed, else 0.
int ExtractAll(const std::vector<RunState>& named, const CommandLine& line) {
  const bool quiet = line.quiet || line.output == kStandardStream;
  CollectionState run;
  PlanSources(named, run);
  std::size_t made = 0;
  std::size_t failed = 0;
  for (std::size_t i = 0; i < run.Sources.size(); ++i) {
    const PlannedSource& planned = run.Sources[i];
    if (const PlannedSource* earlier = EarlierMention(run, i)) {
      ReportWarning(planned.source_name + " is the same file as " + earlier->source_name +
                    ": it is extracted once");
      continue;
    }
    RunState state;
    state.SourceName = planned.source_name;
    state.SourcePath = planned.path;
    state.ExtractName = planned.extract_name;
    state.CommentSwitch = planned.comment_switch;
    state.Quiet = quiet;
    if (line.output) state.ExtractName = state.ExtractPath = *line.output;
    if (ExtractSource(state, run) == 0) {
      ++made;
    } else {
      ++failed;
    }
  }
  if (run.Sources.size() > 1 && !quiet) {
    ConsoleWriteLine(Counted(made, "extract", "extracts") + " created, " +
                     Counted(failed, "source", "sources") + " failed.");
  }
  return failed == 0 ? 0 : 1;
}

int ExtractAskedFor(const CommandLine& line) {
  std::vector<RunState> asked(1);
  if (AskForName(asked.front()) != 0) return 1;
  if (asked.front().SourceName.empty()) return 0;
  SetDerivedNames(asked.front());
  return ExtractAll(asked, line);
}

// The sources by name, with the names of their extracts.
int ExtractEach(const SourceList& sources, const CommandLine& line) {
  std::vector<RunState> named(sources.names.size());
  for (std::size_t i = 0; i < named.size(); ++i) {
    named[i].SourceName = sources.names[i];
    named[i].CommentSwitch = sources.comment_switch;
    if (named[i].SourceName != kStandardStream) SetDerivedNames(named[i]);
  }
  return ExtractAll(named, line);
}

}  // namespace

int RunExtracts(const CommandLine& line, const SourceList& sources) {
  if (const Text misuse = MisuseOf(line, sources); !misuse.empty()) return RefuseUsage(misuse);
  if (!line.quiet && line.output != kStandardStream) WriteBanner();
  if (sources.names.empty() && line.name_lists.empty()) return ExtractAskedFor(line);
  return ExtractEach(sources, line);
}

}  // namespace quorvane

