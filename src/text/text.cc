#include "text/text.h"

#include <charconv>

namespace quorvane {

namespace {

unsigned char UpperByte(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte & ~0x20)
                                      : byte;
}

bool IsTrimmed(char byte) { return byte == ' ' || byte == '\0'; }

}  // namespace

Text CharText(unsigned char code) { return Text(1, static_cast<char>(code)); }

std::size_t TextLength(const Text& text) { return text.size(); }

Text JoinText(const Text& a, const Text& b) { return a + b; }

bool SameText(const Text& a, const Text& b) { return a == b; }

Position FindText(Position start, const Text& text, const Text& pattern) {
  if (pattern.empty()) return start <= text.size() ? start : 0;
  if (start < 1 || start > text.size()) return 0;
  const std::size_t at = text.find(pattern, start - 1);
  return at == Text::npos ? 0 : at + 1;
}

Position FindText(const Text& text, const Text& pattern) {
  return FindText(1, text, pattern);
}

Position FindUpperText(Position start, const Text& text, const Text& pattern) {
  if (pattern.empty()) return start <= text.size() ? start : 0;
  if (start < 1 || start > text.size() || pattern.size() > text.size()) return 0;
  const std::size_t last = text.size() - pattern.size();
  for (std::size_t i = start - 1; i <= last; ++i) {
    std::size_t k = 0;
    while (k < pattern.size() &&
           UpperByte(static_cast<unsigned char>(text[i + k])) ==
               static_cast<unsigned char>(pattern[k])) {
      ++k;
    }
    if (k == pattern.size()) return i + 1;
  }
  return 0;
}

Text LeftText(const Text& text, std::size_t n) { return text.substr(0, n); }

Text RightText(const Text& text, std::size_t n) {
  return n >= text.size() ? text : text.substr(text.size() - n);
}

Text MidText(const Text& text, Position start, std::size_t count) {
  if (start == 0 || start > text.size()) return Text();
  return text.substr(start - 1, count);
}

Text TrimLeft(const Text& text) {
  std::size_t first = 0;
  while (first < text.size() && IsTrimmed(text[first])) ++first;
  return text.substr(first);
}

Text TrimRight(const Text& text) {
  std::size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  return text.substr(0, end);
}

Text UpperText(const Text& text) {
  Text upper = text;
  for (char& byte : upper) {
    byte = static_cast<char>(UpperByte(static_cast<unsigned char>(byte)));
  }
  return upper;
}

Text NumberText(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return Text(digits, result.ptr);
}

}  // namespace quorvane
