#include "suggest/edit_cost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {
namespace {

// Each typed word is cheaper from the first word than from the second:
// the first is one kind of mistyping, the second a plain edit.
TEST(EditCost, WeighsEditsAsPeopleMistype) {
  struct Case {
    const char* Typed;
    const char* Cheaper;
    const char* Dearer;
    const char* Why;
  };
  const Case cases[] = {
      {"wrold", "world", "wold", "a swap of neighbours"},
      {"pint", "point", "pins", "a letter left out"},
      {"bulet", "bullet", "bluet", "a doubled letter typed once"},
      {"helllo", "hello", "hells", "a letter typed twice"},
      {"seperate", "separate", "severate", "a vowel for a vowel"},
      {"sxore", "score", "spore", "a key for its neighbour"},
      {"bhat", "bat", "that", "the first letter is rarely wrong"},
      {"winll", "will", "win", "of a letter typed twice, only one is extra"},
  };
  for (const Case& c : cases) {
    EXPECT_LT(EditCost(c.Typed, c.Cheaper), EditCost(c.Typed, c.Dearer))
        << c.Typed << ": " << c.Why;
  }
  EXPECT_EQ(EditCost("world", "world"), 0);
  EXPECT_DOUBLE_EQ(EditCost("wxyz", "wxz"), 1.0);  // a plain drop
}

TEST(EditsWithin, CountsTheEditsUpToTheMost) {
  struct Case {
    const char* Typed;
    const char* Word;
    std::size_t Edits;  // 3: more than 2
  };
  const Case cases[] = {
      {"world", "world", 0}, {"wrold", "world", 1}, {"wold", "world", 1}, {"worlds", "world", 1},
      {"wrld", "world", 1},  {"wrdl", "world", 2},  {"abcde", "ab", 3},   {"", "ab", 2},
      {"xyz", "abc", 3},     {"teh", "the", 1},     {"hte", "the", 1},    {"ab", "ba", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditsWithin(c.Typed, c.Word, 2), c.Edits) << c.Typed << " " << c.Word;
}

// The optimal string alignment distance, its whole table worked out: the
// model EditsWithin, which works out only the cells near the diagonal,
// must agree with.
std::size_t Alignment(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// Words of three letters, up to eight long, and others a few edits from
// them, so that most pairs are near.
TEST(EditsWithin, AgreesWithTheWholeTable) {
  std::mt19937 random(32);
  const auto letter = [&random] { return static_cast<char>('a' + random() % 3); };
  for (int round = 0; round < 20000; ++round) {
    std::string typed;
    for (std::size_t i = random() % 9; i > 0; --i) typed += letter();
    std::string word = typed;
    for (std::size_t edit = random() % 5; edit > 0; --edit) {
      const std::size_t at = word.empty() ? 0 : random() % word.size();
      switch (random() % 4) {
        case 0:
          if (!word.empty()) word.erase(at, 1);
          break;
        case 1:
          word.insert(word.begin() + static_cast<std::ptrdiff_t>(at), letter());
          break;
        case 2:
          if (!word.empty()) word[at] = letter();
          break;
        default:
          if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
      }
    }
    const std::size_t edits = Alignment(typed, word);
    for (const std::size_t most : {0u, 1u, 2u, 3u}) {
      ASSERT_EQ(EditsWithin(typed, word, most), std::min(edits, most + 1))
          << typed << " " << word << " " << most;
    }
  }
}

TEST(KeyboardNeighbours, AreTheKeysAroundAKey) {
  for (const char* pair :
       {"qw", "as", "sw", "se", "sz", "sx", "hu", "hy", "hn", "hb", "mj", "mk", "qa"}) {
    EXPECT_TRUE(KeyboardNeighbours(pair[0], pair[1])) << pair;
    EXPECT_TRUE(KeyboardNeighbours(pair[1], pair[0])) << pair;
  }
  for (const char* pair : {"qe", "ax", "sc", "ml", "pm", "aa", "a1"}) {
    EXPECT_FALSE(KeyboardNeighbours(pair[0], pair[1])) << pair;
  }
}

}  // namespace
}  // namespace quorvane
