// Text primitives: byte strings with 1-based positions.
//
// Every decision the extractor takes about names, lines, quotes and comments
// goes through these operations, so their behaviour at the edges (a start
// past the end, a zero count, an empty pattern) is fixed here exactly.
// Positions start at 1; 0 means none or not found. Counts are unsigned, so a
// "negative" count wraps to a huge one and means everything that is left.
#ifndef QUORVANE_TEXT_TEXT_H_
#define QUORVANE_TEXT_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvane {

// Any byte may occur, NUL included; there is no terminator and no
// character-set interpretation beyond the ASCII letter rule of UpperText.
using Text = std::string;
using Position = std::size_t;

// A count that takes everything from a position to the end of the text.
inline constexpr std::size_t kRestOfText = static_cast<std::size_t>(-1);

Text CharText(unsigned char code);
std::size_t TextLength(const Text& text);
Text JoinText(const Text& a, const Text& b);
bool SameText(const Text& a, const Text& b);

// Position of the first occurrence of pattern at or after start, or 0.
// An empty pattern is found at start itself while start <= length.
Position FindText(Position start, const Text& text, const Text& pattern);
Position FindText(const Text& text, const Text& pattern);

// FindText(start, UpperText(text), pattern) without copying the text;
// pattern is expected in upper case already.
Position FindUpperText(Position start, const Text& text, const Text& pattern);

Text LeftText(const Text& text, std::size_t n);
Text RightText(const Text& text, std::size_t n);
Text MidText(const Text& text, Position start, std::size_t count);

// Drop leading (trailing) spaces and NUL bytes; tabs stop the trimming.
Text TrimLeft(const Text& text);
Text TrimRight(const Text& text);

// ASCII a-z become A-Z; every other byte is left as it is.
Text UpperText(const Text& text);

Text NumberText(std::int64_t value);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_TEXT_H_
