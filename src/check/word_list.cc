#include "check/word_list.h"

#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r";

// The blank-separated fields of a line, the first two at most.
std::vector<std::string_view> LeadingFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (fields.size() < 2) {
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(kBlanks), line.size());
    fields.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return fields;
}

bool IsCount(std::string_view field) {
  return field.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool ParseWordList(std::string_view bytes, std::vector<Text>& words) {
  words.clear();
  if (!IsUtf8(bytes)) return false;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    const std::vector<std::string_view> fields = LeadingFields(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (fields.empty() || fields[0].starts_with('#')) continue;
    words.emplace_back(fields.size() == 2 && IsCount(fields[0]) ? fields[1] : fields[0]);
  }
  return true;
}

}  // namespace quorvane
