#include "app/translators.h"

#include <algorithm>

#include "po/po_run.h"
#include "po/translate_run.h"
#include "host/console.h"
#include "host/files.h"

namespace quorvane {

namespace {

// The status of a run refused before anything was read, as a misuse's.
constexpr int kOutputRefused = 2;

// Why the output file cannot be written: it is a file the run reads (the
// PO file, a list of names), which it would overwrite. Empty
// when it is none of them.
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
      return "cannot create " + *line.Output + ": it is the " + role + " " + name + " of this run";
    }
  }
  return "";
}

}  // namespace

Text TranslatorsMisuseOf(const CommandLine& line, const std::vector<Text>& names) {
  const Text option = line.Po ? "'--po'" : "'--translate'";
  if (std::find(names.begin(), names.end(), "-") != names.end()) {
    return "option " + option + " reads no source from standard input";
  }
  if (names.empty()) return "option " + option + " needs a source name";
  if (line.Translate && line.Output && names.size() > 1) {
    return "option '--output' takes one source, not " +
           NumberText(static_cast<std::int64_t>(names.size()));
  }
  return "";
}

int RunForTranslators(const CommandLine& line, const std::vector<Text>& names,
                      Position comment_switch) {
  if (const Text clash = OutputClash(line); !clash.empty()) {
    ReportError(clash);
    return kOutputRefused;
  }
  if (line.Translate) return RunTranslation(line.Checking, *line.Translate, line.Output, names);
  return RunTemplate(line.Checking, line.Output, names, comment_switch);
}

}  // namespace quorvane
