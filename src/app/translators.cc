#include "app/translators.h"

#include <algorithm>

#include "po/po_run.h"
#include "po/translate_run.h"

namespace quorvane {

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
  if (line.Translate) return RunTranslation(line.Checking, *line.Translate, line.Output, names);
  return RunTemplate(line.Checking, line.Output, names, comment_switch);
}

}  // namespace quorvane
