// The lines of a text and the blank-separated fields of a line, as the
// files of a Hunspell dictionary (.aff and .dic) are read by the word
// shapes and the suggestions alike.
#ifndef QUORVANE_TEXT_FIELDS_H_
#define QUORVANE_TEXT_FIELDS_H_

#include <algorithm>
#include <string_view>
#include <vector>

namespace quorvane {

// The fields of line: its runs of bytes between blanks, tabs and CRs.
std::vector<std::string_view> Tokens(std::string_view line);

// Calls take with each line of text, its end of line left off.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    take(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

}  // namespace quorvane

#endif  // QUORVANE_TEXT_FIELDS_H_
