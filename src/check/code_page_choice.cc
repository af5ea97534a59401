#include "check/code_page_choice.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/utf8.h"

namespace quorvane {

namespace {

// A longer run of bytes beyond ASCII is a line of box drawing or of
// binary data rather than letters of a word.
constexpr std::size_t kLongestRun = 32;

bool IsAsciiLetter(char byte) { return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'); }

bool IsAsciiCapital(char byte) { return byte >= 'A' && byte <= 'Z'; }

bool IsHigh(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// The offset of the first byte beyond ASCII at or after from, or the size.
// Most sources have none, so the search goes 32 bytes at a time.
std::size_t FindHighByte(std::string_view bytes, std::size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  for (; from + 32 <= bytes.size(); from += 32) {
    std::uint64_t words[4];
    std::memcpy(words, bytes.data() + from, 32);
    if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
  }
  for (; from < bytes.size(); ++from) {
    if (IsHigh(bytes[from])) return from;
  }
  return from;
}

// The characters typed for an apostrophe: the acute accent (CP850's 0xEF,
// Windows-1252's 0xB4) and the typographic quotes.
bool IsApostropheSign(char32_t code) { return code == 0xB4 || code == 0x2018 || code == 0x2019; }

}  // namespace

CodePageChoice::CodePageChoice(const std::vector<CodePage>& pages, const LetterClass& letters)
    : Counts_(pages.size(), 0) {
  for (const CodePage& page : pages) {
    std::vector<Role>& roles = Roles_.emplace_back(256, Role::kOther);
    for (unsigned byte = 0x80; byte < 256; ++byte) {
      const char32_t code = page.Codes[byte];
      if (IsApostropheSign(code)) {
        roles[byte] = Role::kApostrophe;
      } else if (IsLetterBeyondAscii(letters, code)) {
        roles[byte] = UpperLetter(letters, code) != code   ? Role::kSmall
                      : LowerLetter(letters, code) != code ? Role::kCapital
                                                           : Role::kLetter;
      }
    }
  }
}

// What a run between the ASCII letters before and after counts for a page.
std::size_t CodePageChoice::Counted(const std::vector<Role>& roles, char before, char after) const {
  const auto role = [&](char byte) { return roles[static_cast<unsigned char>(byte)]; };
  if (Run_.size() == 1 && role(Run_[0]) == Role::kApostrophe) return 1;
  const bool capitals = IsAsciiCapital(before) && IsAsciiCapital(after);
  const bool smalls = !IsAsciiCapital(before) && !IsAsciiCapital(after);
  for (const char byte : Run_) {
    const Role r = role(byte);
    if (r == Role::kOther || r == Role::kApostrophe || (capitals && r == Role::kSmall) ||
        (smalls && r == Role::kCapital))
      return 0;
  }
  return 2 * Run_.size();
}

// Only a run between two letters counts: a block or a line of box drawing
// also stands beside a word ("Top\xDF" in CP437), and Windows-1252 reads
// many of those bytes as letters.
void CodePageChoice::EndRun(char after) {
  const bool counts = Run_.size() <= kLongestRun && Before_ != 0 && after != 0 && !IsUtf8(Run_);
  for (std::size_t page = 0; counts && page < Roles_.size(); ++page)
    Counts_[page] += Counted(Roles_[page], Before_, after);
  Run_.clear();
}

void CodePageChoice::Read(std::string_view bytes) {
  const auto letter = [](char byte) { return IsAsciiLetter(byte) ? byte : char{0}; };
  for (std::size_t at = 0; at < bytes.size();) {
    if (Run_.empty()) {
      const std::size_t high = FindHighByte(bytes, at);
      if (high == bytes.size()) break;
      Before_ = high > 0 ? letter(bytes[high - 1]) : LastLetter_;
      at = high;
    }
    for (; at < bytes.size() && IsHigh(bytes[at]); ++at) {
      if (Run_.size() <= kLongestRun) Run_ += bytes[at];
    }
    if (at < bytes.size()) EndRun(letter(bytes[at]));
  }
  if (!bytes.empty()) LastLetter_ = letter(bytes.back());
}

void CodePageChoice::Reset() {
  std::fill(Counts_.begin(), Counts_.end(), 0);
  Run_.clear();
  Before_ = LastLetter_ = 0;
}

std::size_t CodePageChoice::Best() {
  if (!Run_.empty()) EndRun(0);
  std::size_t best = 0;
  for (std::size_t page = 1; page < Counts_.size(); ++page) {
    if (Counts_[page] > Counts_[best]) best = page;
  }
  return best;
}

}  // namespace quorvane
