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

}  // namespace

CodePageChoice::CodePageChoice(const std::vector<CodePage>& pages, const LetterClass& letters)
    : Counts_(pages.size(), 0) {
  for (const CodePage& page : pages) {
    std::vector<bool>& is_letter = Letters_.emplace_back(256, false);
    for (unsigned byte = 0x80; byte < 256; ++byte) {
      is_letter[byte] = IsLetterBeyondAscii(letters, page.Codes[byte]);
    }
  }
}

// Only a run between two letters counts: a block or a line of box drawing
// also stands beside a word ("Top\xDF" in CP437), and Windows-1252 reads
// many of those bytes as letters.
void CodePageChoice::EndRun(bool letter_after) {
  const bool counts = Run_.size() <= kLongestRun && LetterBefore_ && letter_after && !IsUtf8(Run_);
  for (std::size_t page = 0; counts && page < Letters_.size(); ++page) {
    bool all_letters = true;
    for (const char byte : Run_)
      all_letters = all_letters && Letters_[page][static_cast<unsigned char>(byte)];
    if (all_letters) Counts_[page] += Run_.size();
  }
  Run_.clear();
}

void CodePageChoice::Read(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (Run_.empty()) {
      const std::size_t high = FindHighByte(bytes, at);
      if (high == bytes.size()) break;
      LetterBefore_ = high > 0 ? IsAsciiLetter(bytes[high - 1]) : LastLetter_;
      at = high;
    }
    for (; at < bytes.size() && IsHigh(bytes[at]); ++at) {
      if (Run_.size() <= kLongestRun) Run_ += bytes[at];
    }
    if (at < bytes.size()) EndRun(IsAsciiLetter(bytes[at]));
  }
  if (!bytes.empty()) LastLetter_ = IsAsciiLetter(bytes.back());
}

void CodePageChoice::Reset() {
  std::fill(Counts_.begin(), Counts_.end(), 0);
  Run_.clear();
  LetterBefore_ = LastLetter_ = false;
}

std::size_t CodePageChoice::Best() {
  if (!Run_.empty()) EndRun(false);
  std::size_t best = 0;
  for (std::size_t page = 1; page < Counts_.size(); ++page) {
    if (Counts_[page] > Counts_[best]) best = page;
  }
  return best;
}

}  // namespace quorvane
