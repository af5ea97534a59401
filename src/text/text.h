// Text primitives: byte strings with 1-based positions.
//
// Every decision the extractor takes about names, lines, quotes and comments
// goes through these operations, so their behaviour at the edges (a start
// past the end, an empty pattern) is fixed here exactly. Positions start at
// 1; 0 means none or not found.
#ifndef QUORVANE_TEXT_TEXT_H_
#define QUORVANE_TEXT_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// Any byte may occur, NUL included; there is no terminator and no
// character-set interpretation beyond the ASCII letter rule of UpperText.
using Text = std::string;
using Position = std::size_t;

inline std::size_t TextLength(std::string_view text) { return text.size(); }

// Position of the first occurrence of pattern at or after start, or 0.
// An empty pattern is found at start itself while start <= length.
// The searches take views, so that a line is searched where it stands.
Position FindText(Position start, std::string_view text, std::string_view pattern);
Position FindText(std::string_view text, std::string_view pattern);

// FindText with a one-byte pattern, the search a scan makes most often and
// for a few bytes at a time: defined here so that it costs no call.
inline Position FindByte(Position start, std::string_view text, char byte) {
  if (start < 1 || start > text.size()) return 0;
  const char* const from = text.data() + (start - 1);
  const void* const found = std::memchr(from, byte, text.size() - (start - 1));
  return found == nullptr
             ? 0
             : start + static_cast<std::size_t>(static_cast<const char*>(found) - from);
}

// Drop leading (trailing) spaces and NUL bytes; tabs stop the trimming.
Text TrimLeft(const Text& text);
Text TrimRight(const Text& text);

// ASCII a-z become A-Z; every other byte is left as it is.
Text UpperText(const Text& text);

Text NumberText(std::int64_t value);

// The items joined by ", ", for messages.
Text ListOf(const std::vector<Text>& items);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_TEXT_H_
