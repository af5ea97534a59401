#include "app/driver.h"

#include <algorithm>

#include "app/check_run.h"
#include "app/extraction_run.h"
#include "app/fix_run.h"
#include "app/name_list.h"
#include "app/name_shape.h"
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
  sources = ListSources(line.operands);
  if (line.name_lists.empty() && sources.names.size() <= 1) {
    Text name = CommandTail(line.operands);
    sources.comment_switch = ApplySwitch(name);
    sources.names.clear();
    if (!name.empty()) sources.names.push_back(name);
    return true;
  }
  for (const Text& list : line.name_lists) {
    std::vector<Text> names;
    if (!ReadNameList(list, names)) return false;
    for (const Text& name : names) {
      sources.names.push_back(sources.comment_switch != 0 ? NameUnderSwitch(name) : name);
    }
  }
  return true;
}

// Why the sources and the options do not go together with --check, or
// nothing. A check writes no extract and asks for no name.
Text CheckMisuseOf(const CommandLine& line, const SourceList& sources) {
  if (line.output) return "option '--output' cannot be used with '--check'";
  const auto& names = sources.names;
  const auto inputs = std::count(names.begin(), names.end(), kStandardStream);
  if (inputs > 1) return "standard input is one source, named once";
  const auto& lists = line.name_lists;
  if (inputs > 0 && std::find(lists.begin(), lists.end(), kStandardStream) != lists.end()) {
    return "standard input cannot be both a list of names and a source";
  }
  if (line.check_options.label && inputs == 0) return "option '--label' names the source '-' only";
  if (line.check_options.list && line.check_options.format != ReportFormat::kText) {
    return "option '--list' writes text only";
  }
  if (names.empty()) return "option '--check' needs a source name";
  return "";
}

}  // namespace

int RunExtraction(int argc, const char* const argv[]) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!line.usage_error.empty()) return RefuseUsage(line.usage_error);
  if (line.question != Question::kNone) return Answer(line.question);
  SourceList sources;
  if (!GatherSources(line, sources)) return line.check ? kCheckFailed : 1;
  if (line.check) {
    if (const Text misuse = CheckMisuseOf(line, sources); !misuse.empty()) return RefuseUsage(misuse);
    if (const Text misuse = FixMisuseOf(line.check_options); !misuse.empty()) return RefuseUsage(misuse);
    if (AsksForFix(line.check_options)) return RunFix(line.check_options, sources.names, sources.comment_switch);
    return RunCheck(line.check_options, sources.names, sources.comment_switch, line.quiet);
  }
  if (line.po || line.translate) {
    if (const Text misuse = TranslatorsMisuseOf(line, sources.names); !misuse.empty()) return RefuseUsage(misuse);
    return RunForTranslators(line, sources.names, sources.comment_switch);
  }
  return RunExtracts(line, sources);
}

}  // namespace quorvane
