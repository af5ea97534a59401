#include "check/text_art.h"

#include <algorithm>

namespace quorvane {

namespace {

// A word of two letters at most and this many is no English word.
constexpr std::size_t kLongestTwoLetterWord = 5;
constexpr std::size_t kFill = 3;  // one letter this many times at least

char Folded(char byte) { return static_cast<char>(byte | 0x20); }
bool IsAsciiLetter(char byte) { return Folded(byte) >= 'a' && Folded(byte) <= 'z'; }

// How many letters word has, case aside, up to three: the count of a word
// that is not ASCII letters alone is three.
std::size_t DistinctLetters(std::string_view word) {
  if (!std::all_of(word.begin(), word.end(), IsAsciiLetter)) return 3;
  const char first = Folded(word.front());
  const auto other =
      std::find_if(word.begin(), word.end(), [&](char byte) { return Folded(byte) != first; });
  if (other == word.end()) return 1;
  const char second = Folded(*other);
  const bool third = std::any_of(word.begin(), word.end(), [&](char byte) {
    return Folded(byte) != first && Folded(byte) != second;
  });
  return third ? 3 : 2;
}

}  // namespace

bool IsFill(std::string_view word) { return word.size() >= kFill && DistinctLetters(word) == 1; }

bool IsPlaceholder(std::string_view run) {
  std::size_t first_x = run.size();
  while (first_x > 0 && Folded(run[first_x - 1]) == 'x' && run[first_x - 1] == run.back())
    --first_x;
  if (run.size() - first_x < kFill || first_x == 0) return false;
  const bool lower_x = run.back() == 'x';
  const auto other_case = [&](char byte) {
    return lower_x ? byte >= 'A' && byte <= 'Z' : byte >= 'a' && byte <= 'z';
  };
  return std::all_of(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(first_x), other_case);
}

bool IsArt(const std::vector<Word>& words) {
  if (words.empty()) return false;
  bool fill = false;
  for (const Word& word : words) {
    if (DistinctLetters(word.Text) > 2) return false;
    fill = fill || IsFill(word.Text);
  }
  return words.size() == 1 ? words.front().Text.size() > kLongestTwoLetterWord : fill;
}

}  // namespace quorvane
