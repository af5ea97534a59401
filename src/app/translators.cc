#include "app/translators.h"

#include <algorithm>

#include "app/po_run.h"
#include "app/translate_run.h"

namespace quorvane {

Text TranslatorsMisuseOf(const CommandLine& line, const std::vector<Text>& names) {
  const Text option = line.po ? "'--po'" : "'--translate'";
  if (std::find(names.begin(), names.end(), "-") != names.end()) {
    return "option " + option + " reads no source from standard input";
  }
  if (names.empty()) return "option " + option + " needs a source name";
  if (line.translate && line.output && names.size() > 1) {
    return "option '--output' takes one source, not " +
           NumberText(static_cast<std::int64_t>(names.size()));
  }
  return "";
}

int RunForTranslators(const CommandLine& line, const std::vector<Text>& names,
                      Position comment_switch) {
  if (line.translate) return RunTranslation(line.check_options, *line.translate, line.output, names);
  return RunTemplate(line.check_options, line.output, names, comment_switch);
}

}  // namespace quorvane
