#include "suggest/edit_cost.h"

#include <gtest/gtest.h>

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
