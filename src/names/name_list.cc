#include "names/name_list.h"

#include "host/console.h"
#include "host/small_files.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

bool NamesNothing(std::string_view line) { return line.find_first_not_of(" \t") == line.npos; }

}  // namespace

std::size_t SplitNameList(std::string_view bytes, std::vector<Text>& names) {
  std::vector<Text> found;
  std::size_t number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == bytes.npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find('\0') != line.npos) return number;
    if (!NamesNothing(line)) found.emplace_back(line);
  }
  names.insert(names.end(), found.begin(), found.end());
  return 0;
}

bool ReadNameList(const Text& path, std::vector<Text>& names) {
  Text bytes;
  if (!ReadListFile(path, Dash::kStandardInput, bytes)) return false;
  if (const std::size_t line = SplitNameList(bytes, names)) {
    ReportError("cannot read " + QuotedName(path) + ": line " +
                NumberText(static_cast<std::int64_t>(line)) + " holds a NUL byte");
    return false;
  }
  return true;
}

}  // namespace quorvane
