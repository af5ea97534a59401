#include "text/text.h"

#include "text/decimal.h"

namespace quorvane {

namespace {

unsigned char UpperByte(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte & ~0x20) : byte;
}

bool IsTrimmed(char byte) { return byte == ' ' || byte == '\0'; }

// FindText for a pattern of two bytes or more.
Position FindLongerText(Position start, std::string_view text, std::string_view pattern) {
  if (start < 1 || start > text.size()) return 0;
  const std::size_t at = text.find(pattern, start - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

Position FindText(Position start, std::string_view text, std::string_view pattern) {
  if (pattern.size() == 1) return FindByte(start, text, pattern.front());
  if (pattern.empty()) return start <= text.size() ? start : 0;
  return FindLongerText(start, text, pattern);
}

Position FindText(std::string_view text, std::string_view pattern) {
  return FindText(1, text, pattern);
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
  char digits[kLongestDecimal];
  return Text(digits, PutDecimal(digits, value));
}

Text ListOf(const std::vector<Text>& items) {
  Text list;
  for (const Text& item : items) {
    if (!list.empty()) list += ", ";
    list += item;
  }
  return list;
}

}  // namespace quorvane
