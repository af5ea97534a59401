// One settings file, read with toml++: its keys become Settings, each with
// the file and line it stands on. A key the tool does not know, or a value
// of the wrong type, is a problem of the file that leaves that key out and
// the rest in force; a file that is not TOML (or cannot be read) is broken:
// none of its settings hold, and the sources it would cover are not
// checked, for a check under half its settings would report what the
// project has accepted.
#ifndef QUORVANE_CONFIG_CONFIG_FILE_H_
#define QUORVANE_CONFIG_CONFIG_FILE_H_

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "text/text.h"

namespace quorvane {

// The file a project keeps its settings in, in any folder from a source's
// up to its repository's root.
inline constexpr char kProjectConfigFile[] = ".quorvane.toml";

struct ConfigProblem {
  Text File;
  std::int64_t Line = 0;  // 0 when the problem is the whole file's
  Text Message;
};

// "FILE:LINE: MESSAGE" (or "FILE: MESSAGE"), as a compiler's messages are.
Text DescribeProblem(const ConfigProblem& problem);

struct ConfigFile {
  Text Path;  // as it was named
  Settings Values;
  std::vector<ConfigProblem> Problems;  // warnings, or with Broken the error
  bool Broken = false;
};

// The settings of text, the bytes of the file at path; relative word files
// and globs are taken from folder, an absolute path.
ConfigFile ParseConfig(std::string_view text, const Text& path, const Text& folder);

// The settings of the file at path, or nothing when no file is there. One
// that cannot be read, is not a regular file or is over 1 MiB is broken.
std::optional<ConfigFile> ReadConfigFile(const Text& path);

}  // namespace quorvane

#endif  // QUORVANE_CONFIG_CONFIG_FILE_H_
