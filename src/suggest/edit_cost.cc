#include "suggest/edit_cost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvane {

namespace {

constexpr double kPlain = 1.0;
constexpr double kSwap = 0.6;
constexpr double kDouble = 0.45;      // a doubled letter typed once, or a letter typed twice
constexpr double kLeftOut = 0.6;      // a letter left out, the commonest slip of all
constexpr double kVowel = 0.8;        // a vowel for a vowel
constexpr double kNeighbour = 0.7;    // a key for its neighbour
constexpr double kFirstLetter = 0.3;  // added to an edit at the first letter

bool IsVowel(char byte) {
  return byte == 'a' || byte == 'e' || byte == 'i' || byte == 'o' || byte == 'u' || byte == 'y';
}

double ChangeCost(char typed, char meant) {
  if (typed == meant) return 0;
  if (IsVowel(typed) && IsVowel(meant)) return kVowel;
  if (KeyboardNeighbours(typed, meant)) return kNeighbour;
  return kPlain;
}

// A letter at of text is the second of a double: of a double typed for
// a single letter, only one letter is extra (the other is the letter
// meant), so dropping both costs a plain edit and a cheap one.
bool Doubled(std::string_view text, std::size_t at) { return at > 0 && text[at - 1] == text[at]; }

}  // namespace

namespace {

// Each letter's row and column on the keyboard, made once at compile time.
struct KeyPlaces {
  int Row[26] = {};
  int Column[26] = {};
  constexpr KeyPlaces() {
    constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    for (int r = 0; r < 3; ++r) {
      for (std::size_t c = 0; c < kRows[r].size(); ++c) {
        Row[kRows[r][c] - 'a'] = r;
        Column[kRows[r][c] - 'a'] = static_cast<int>(c);
      }
    }
  }
};
constexpr KeyPlaces kKeys;

}  // namespace

bool KeyboardNeighbours(char a, char b) {
  if (a == b || a < 'a' || a > 'z' || b < 'a' || b > 'z') return false;
  const int ra = kKeys.Row[a - 'a'], ca = kKeys.Column[a - 'a'];
  const int rb = kKeys.Row[b - 'a'], cb = kKeys.Column[b - 'a'];
  // Each row stands half a key right of the one above it.
  if (ra == rb) return ca - cb == 1 || cb - ca == 1;
  if (ra - rb == 1) return cb == ca || cb == ca + 1;  // b in the row above
  if (rb - ra == 1) return ca == cb || ca == cb + 1;
  return false;
}

double EditCost(std::string_view typed, std::string_view word) {
  const std::size_t n = typed.size();
  const std::size_t m = word.size();
  // Three rows, on the stack for any word the index holds.
  constexpr std::size_t kOnStack = 64;
  double stack[3 * (kOnStack + 1)];
  std::vector<double> heap(m > kOnStack ? 3 * (m + 1) : 0);
  double* before = m > kOnStack ? heap.data() : stack;  // row i - 2
  double* last = before + (m + 1);                      // row i - 1
  double* row = last + (m + 1);                         // row i
  const auto at_start = [](std::size_t i, std::size_t j) {
    return i <= 1 && j <= 1 ? kFirstLetter : 0.0;
  };
  const auto drop = [&](std::size_t i, std::size_t j) {  // typed[i - 1] is one too many
    return (Doubled(typed, i - 1) ? kDouble : kPlain) + at_start(i, j);
  };
  const auto add = [&](std::size_t i, std::size_t j) {  // word[j - 1] was left out
    return (Doubled(word, j - 1) ? kDouble : kLeftOut) + at_start(i, j);
  };
  last[0] = 0;
  for (std::size_t j = 1; j <= m; ++j) last[j] = last[j - 1] + add(0, j);
  for (std::size_t i = 1; i <= n; ++i) {
    row[0] = last[0] + drop(i, 0);
    for (std::size_t j = 1; j <= m; ++j) {
      const double change =
          typed[i - 1] == word[j - 1] ? 0 : ChangeCost(typed[i - 1], word[j - 1]) + at_start(i, j);
      double best = std::min({last[j - 1] + change, last[j] + drop(i, j), row[j - 1] + add(i, j)});
      if (i > 1 && j > 1 && typed[i - 1] == word[j - 2] && typed[i - 2] == word[j - 1] &&
          typed[i - 1] != typed[i - 2]) {
        best = std::min(best, before[j - 2] + kSwap + at_start(i - 1, j - 1));
      }
      row[j] = best;
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[m];
}

// Only the cells within most of the diagonal are worked out: a cell
// farther from it is more than most edits away, as is every cell it leads
// to, so each row's cells beside the band are taken for most + 1.
std::size_t EditsWithin(std::string_view typed, std::string_view word, std::size_t most) {
  const std::size_t n = typed.size();
  const std::size_t m = word.size();
  constexpr std::size_t kLongest = 63;
  if ((n > m ? n - m : m - n) > most || m > kLongest || n > kLongest) return most + 1;
  const auto far = static_cast<std::uint8_t>(std::min<std::size_t>(most + 1, kLongest + 1));
  const auto capped = [far](std::size_t edits) {
    return static_cast<std::uint8_t>(std::min<std::size_t>(edits, far));
  };
  std::uint8_t rows[3][kLongest + 2];
  std::uint8_t* before = rows[0];
  std::uint8_t* last = rows[1];
  std::uint8_t* row = rows[2];
  for (std::size_t j = 0; j <= m; ++j) {
    last[j] = capped(j);
    before[j] = far;
  }
  for (std::size_t i = 1; i <= n; ++i) {
    const std::size_t low = i > most ? i - most : 1;
    const std::size_t high = std::min(m, i + most);
    row[0] = capped(i);
    row[low - 1] = low == 1 ? row[0] : far;
    std::uint8_t least = row[low - 1];
    const char t = typed[i - 1];
    for (std::size_t j = low; j <= high; ++j) {
      std::uint8_t best = static_cast<std::uint8_t>(last[j - 1] + (t == word[j - 1] ? 0 : 1));
      best = std::min(best, static_cast<std::uint8_t>(std::min(last[j], row[j - 1]) + 1));
      if (i > 1 && j > 1 && t == word[j - 2] && typed[i - 2] == word[j - 1]) {
        best = std::min(best, static_cast<std::uint8_t>(before[j - 2] + 1));
      }
      row[j] = std::min(best, far);
      least = std::min(least, row[j]);
    }
    if (high < m) row[high + 1] = far;
    if (least > most) return most + 1;
    std::uint8_t* const oldest = before;
    before = last;
    last = row;
    row = oldest;
  }
  return std::min<std::size_t>(last[m], most + 1);
}

}  // namespace quorvane
