#include "app/driver.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/extraction_run.h"
#include "app/source_folders.h"
#include "app/usage.h"
#include "check/check_run.h"
#include "fix/fix_run.h"
#include "host/console.h"
#include "host/exit_status.h"
#include "host/files.h"
#include "host/terminal.h"
#include "lsp/lsp_run.h"
#include "names/name_list.h"
#include "names/name_shape.h"
#include "po/po_run.h"
#include "po/translate_run.h"
#include "text/quoted_name.h"
#include "text/text.h"

namespace quorvane {

namespace {

// The sources the operands and the lists name. With no list and one name
// at most, the operands are one text, as the DOS command tail was: a name
// may hold blanks, and the switch may stand anywhere. Returns false, having
// reported why, when a list cannot be read.
bool GatherSources(const CommandLine& line, SourceList& sources) {
  sources = ListSources(line.Operands);
  if (line.NameLists.empty() && sources.Names.size() <= 1) {
    Text name = CommandTail(line.Operands);
    sources.CommentSwitch = ApplySwitch(name);
    sources.Names.clear();
    if (!name.empty()) sources.Names.push_back(name);
    return true;
  }
  for (const Text& list : line.NameLists) {
    std::vector<Text> names;
    if (!ReadNameList(list, names)) return false;
    for (const Text& name : names) {
      sources.Names.push_back(sources.CommentSwitch != 0 ? NameUnderSwitch(name) : name);
    }
  }
  return true;
}

// Why the output of --po or --translate cannot be written: it is a file
// the run reads (the PO file, a list of names), which it would overwrite.
// Empty when it is none of them.
Text OutputClash(const CommandLine& line) {
  if (!line.Output || *line.Output == "-") return "";
  FileIdentity output;
  if (IdentifyPath(*line.Output, output) != 0 || IsDevicePath(*line.Output)) return "";
  std::vector<std::pair<const char*, Text>> inputs;
  if (line.Translate) inputs.emplace_back("PO file", *line.Translate);
  for (const Text& list : line.NameLists) {
    if (list != "-") inputs.emplace_back("list of names", list);
  }
  for (const auto& [role, name] : inputs) {
    FileIdentity input;
    if (IdentifyPath(name, input) == 0 && input == output) {
      return "cannot create " + QuotedName(*line.Output) + ": it is the " + role + " " +
             QuotedName(name) + " of this run";
    }
  }
  return "";
}

// Runs the check, the fix or the template on the sources the names stand
// for, folders walked. A folder that could not be read fails the run as a
// source that cannot be read does.
int RunOnSources(const CommandLine& line, std::vector<Text> names, Position comment_switch) {
  CheckOptions options = line.Checking;
  options.Search = MakeConfigSearch(options.Config);
  const bool walked = ExpandSourceFolders(options, names);
  int status = kUsageStatus;
  int failed = kCheckFailed;
  switch (line.Runs) {
    case Mode::kCheck:
      status = RunCheck(options, names, comment_switch, line.Quiet);
      break;
    case Mode::kFix:
    case Mode::kFixFrom:
      status = RunFix(options, names, comment_switch);
      break;
    case Mode::kTemplate:
      status = RunTemplate(options, line.Output, names, comment_switch);
      failed = kTemplateFailed;
      break;
    default:
      break;  // the other modes take no folders
  }
  return walked || status == kBrokenPipeStatus ? status : failed;
}

}  // namespace

int RunCommandLine(int argc, const char* const argv[]) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!line.UsageError.empty()) return RefuseUsage(line.UsageError);
  if (line.Asked != Question::kNone) return Answer(line.Asked);
  if (line.Runs == Mode::kLsp) return RunLanguageServer();  // the editor gives the documents
  SourceList sources;
  if (!GatherSources(line, sources)) return line.Check ? kCheckFailed : kExtractFailed;
  if (const Text misuse = MisuseOfSources(line, sources.Names); !misuse.empty())
    return RefuseUsage(misuse);
  const std::vector<Text>& names = sources.Names;
  if (line.Runs == Mode::kTemplate || line.Runs == Mode::kTranslate) {
    if (const Text clash = OutputClash(line); !clash.empty()) {
      ReportError(clash);
      return kUsageStatus;  // refused before anything was read, as a misuse is
    }
  }
  if (line.Runs == Mode::kFix && !HasTerminal()) {
    return RefuseUsage(
        "option '--fix' needs a terminal on standard input and output; "
        "give the corrections in a file with '--fix-from=FILE'");
  }
  // --show-config asks for a check's settings, whatever the check does,
  // for the sources the check would take: a folder's walked.
  if (line.Checking.ShowConfig) {
    CheckOptions options = line.Checking;
    options.Search = MakeConfigSearch(options.Config);
    std::vector<Text> shown = names;
    const bool walked = ExpandSourceFolders(options, shown);
    const int status = RunShowConfig(options, shown, sources.CommentSwitch);
    return walked || status == kBrokenPipeStatus ? status : kCheckFailed;
  }
  if (line.Runs == Mode::kExtract) return RunExtracts(line, sources);
  if (line.Runs == Mode::kTranslate)
    return RunTranslation(line.Checking, *line.Translate, line.Output, names);
  return RunOnSources(line, names, sources.CommentSwitch);
}

}  // namespace quorvane
