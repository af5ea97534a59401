#include "check/word_list.h"

#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::string_view kBlanks = " \t\r";

// The first blank-separated field of line from at on, and at moved past it;
// empty when there is none.
std::string_view NextField(std::string_view line, std::size_t& at) {
  const std::size_t start = line.find_first_not_of(kBlanks, at);
  if (start == std::string_view::npos) {
    at = line.size();
    return {};
  }
  at = std::min(line.find_first_of(kBlanks, start), line.size());
  return line.substr(start, at - start);
}

bool IsCount(std::string_view field) {
  return field.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string_view ListedWordOf(std::string_view line) {
  std::size_t at = 0;
  const std::string_view first = NextField(line, at);
  if (first.empty() || first.starts_with('#')) return {};
  const std::string_view second = NextField(line, at);
  return !second.empty() && IsCount(first) ? second : first;
}

bool ParseWordList(std::string_view bytes, std::vector<Text>& words) {
  words.clear();
  if (!IsUtf8(bytes)) return false;
  ForEachListedWord(bytes, [&](std::string_view word) { words.emplace_back(word); });
  return true;
}

}  // namespace quorvane
