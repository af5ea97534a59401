// The runs for translators, --po and --translate, as the command line asks
// for them.
#ifndef QUORVANE_APP_TRANSLATORS_H_
#define QUORVANE_APP_TRANSLATORS_H_

#include <vector>

#include "app/command_line.h"
#include "text/text.h"

namespace quorvane {

// Why the sources and the options do not go together for the run asked
// for, or nothing. These runs take their sources by name.
Text TranslatorsMisuseOf(const CommandLine& line, const std::vector<Text>& names);

// Runs --po or --translate over the sources. Returns the exit status.
int RunForTranslators(const CommandLine& line, const std::vector<Text>& names,
                      Position comment_switch);

}  // namespace quorvane

#endif  // QUORVANE_APP_TRANSLATORS_H_
