#include "text/text.h"

#include <array>
#include <cstring>

#include "text/decimal.h"

namespace quorvane {

namespace {

unsigned char UpperByte(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte & ~0x20)
                                      : byte;
}

bool IsTrimmed(char byte) { return byte == ' ' || byte == '\0'; }

bool MatchesUpper(const char* at, std::string_view pattern) {
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (UpperByte(static_cast<unsigned char>(at[k])) !=
        static_cast<unsigned char>(pattern[k])) {
      return false;
    }
  }
  return true;
}

// The first start in [first, last] where pattern matches, or npos.
std::size_t FindUpperByByte(std::string_view text, std::string_view pattern,
                            std::size_t first, std::size_t last) {
  for (std::size_t at = first; at <= last; ++at) {
    if (MatchesUpper(text.data() + at, pattern)) return at;
  }
  return std::string_view::npos;
}

// The case-blind search compares eight starts at once, one in each byte of
// a word, on the first three bytes of the pattern; only a word that may
// hold a match is then checked start by start.
constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
constexpr std::size_t kScreenedBytes = 3;
constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// A pattern byte in every byte of a word. Compared with it, a word leaves
// zero in each byte that UpperByte turns into the pattern byte: both cases
// of a letter, which differ only in bit 5, are compared with that bit set.
struct SpreadByte {
  std::uint64_t case_bits = 0;
  std::uint64_t wanted = 0;
};

using Screen = std::array<SpreadByte, kScreenedBytes>;

Screen ScreenOf(std::string_view pattern) {
  Screen screen;
  for (std::size_t k = 0; k < kScreenedBytes; ++k) {
    const auto upper = static_cast<unsigned char>(pattern[k]);
    const std::uint64_t case_bit = (upper >= 'A' && upper <= 'Z') ? 0x20 : 0;
    screen[k] = {kEveryByte * case_bit, kEveryByte * (upper | case_bit)};
  }
  return screen;
}

bool HasZeroByte(std::uint64_t word) {
  return ((word - kEveryByte) & ~word & (kEveryByte * 0x80)) != 0;
}

// Whether the screened bytes match at one of the eight starts from at on.
// Reads the ten bytes from at on.
bool MayStartInWord(const char* at, const Screen& screen) {
  std::uint64_t differences = 0;
  for (std::size_t k = 0; k < kScreenedBytes; ++k) {
    std::uint64_t word;
    std::memcpy(&word, at + k, sizeof word);
    differences |= (word | screen[k].case_bits) ^ screen[k].wanted;
  }
  return HasZeroByte(differences);
}

// The first start at or after from where pattern matches in upper case, or
// npos. The pattern has at least kScreenedBytes bytes; from is at most its
// last start.
std::size_t FindUpperScreened(std::string_view text, std::string_view pattern,
                              std::size_t from) {
  const Screen screen = ScreenOf(pattern);
  const std::size_t last_start = text.size() - pattern.size();
  std::size_t at = from;
  for (; at + kWordBytes - 1 <= last_start; at += kWordBytes) {
    if (!MayStartInWord(text.data() + at, screen)) continue;
    const std::size_t found = FindUpperByByte(text, pattern, at, at + kWordBytes - 1);
    if (found != std::string_view::npos) return found;
  }
  // Fewer than eight starts are left: the last eight of the text are
  // screened together, when it has that many, before each is checked.
  const bool may_start = last_start < kWordBytes - 1 ||
                         MayStartInWord(text.data() + last_start - (kWordBytes - 1), screen);
  return may_start ? FindUpperByByte(text, pattern, at, last_start) : std::string_view::npos;
}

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

Position FindUpperText(Position start, std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return start <= text.size() ? start : 0;
  if (start < 1 || pattern.size() > text.size()) return 0;
  const std::size_t from = start - 1;
  const std::size_t last_start = text.size() - pattern.size();
  if (from > last_start) return 0;
  const std::size_t at = pattern.size() < kScreenedBytes
                             ? FindUpperByByte(text, pattern, from, last_start)
                             : FindUpperScreened(text, pattern, from);
  return at == std::string_view::npos ? 0 : at + 1;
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
