#include "app/driver.h"

#include <algorithm>

#include "check/check_run.h"
#include "app/extraction_run.h"
#include "fix/fix_run.h"
#include "lsp/lsp_run.h"
#include "names/name_list.h"
#include "names/name_shape.h"
#include "app/translators.h"
#include "app/usage.h"
#include "host/console.h"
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

// Why the sources and the options do not go together with --check, or
// nothing. A check writes no extract and asks for no name.
Text CheckMisuseOf(const CommandLine& line, const SourceList& sources) {
  if (line.Output) return "option '--output' cannot be used with '--check'";
  const auto& names = sources.Names;
  const auto inputs = std::count(names.begin(), names.end(), kStandardStream);
  if (inputs > 1) return "standard input is one source, named once";
  const auto& lists = line.NameLists;
  if (inputs > 0 && std::find(lists.begin(), lists.end(), kStandardStream) != lists.end()) {
    return "standard input cannot be both a list of names and a source";
  }
  if (line.Checking.Label && inputs == 0) return "option '--label' names the source '-' only";
  if (line.Checking.List && line.Checking.Format != ReportFormat::kText) {
    return "option '--list' writes text only";
  }
  if (names.empty()) return "option '--check' needs a source name";
  return "";
}

}  // namespace

int RunCommandLine(int argc, const char* const argv[]) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!line.UsageError.empty()) return RefuseUsage(line.UsageError);
  if (line.Asked != Question::kNone) return Answer(line.Asked);
  if (line.Lsp) {
    // The editor gives the documents and the settings.
    if (line.Check || line.Po || line.Translate || !line.Operands.empty() || line.Output) {
      return RefuseUsage("option '--lsp' takes no source and no other mode");
    }
    return RunLanguageServer();
  }
  SourceList sources;
  if (!GatherSources(line, sources)) return line.Check ? kCheckFailed : kExtractFailed;
  if (line.Check) {
    if (const Text misuse = CheckMisuseOf(line, sources); !misuse.empty()) return RefuseUsage(misuse);
    if (const Text misuse = FixMisuseOf(line.Checking); !misuse.empty()) return RefuseUsage(misuse);
    if (line.Checking.ShowConfig) return RunShowConfig(line.Checking, sources.Names, sources.CommentSwitch);
    if (AsksForFix(line.Checking)) return RunFix(line.Checking, sources.Names, sources.CommentSwitch);
    return RunCheck(line.Checking, sources.Names, sources.CommentSwitch, line.Quiet);
  }
  if (line.Po || line.Translate) {
    if (const Text misuse = TranslatorsMisuseOf(line, sources.Names); !misuse.empty()) return RefuseUsage(misuse);
    return RunForTranslators(line, sources.Names, sources.CommentSwitch);
  }
  return RunExtracts(line, sources);
}

}  // namespace quorvane
