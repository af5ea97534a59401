#include "text/text.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using namespace std::string_literals;

struct FindCase {
  Position Start;
  Text Searched;
  Text Pattern;
  Position Expected;
};

TEST(FindText, EdgeRules) {
  const FindCase cases[] = {
      {1, "", "x", 0},
      {0, "abc", "a", 0},
      {3, "abc", "c", 3},
      {4, "abc", "c", 0},
      {1, "abcab", "ab", 1},
      {2, "abcab", "ab", 4},
      {1, "ab", "abc", 0},
      {2, "abc", "", 2},
      {4, "abc", "", 0},
      {3, "abc", "", 3},
      {0, "abc", "", 0},
      {1, "rem", "REM", 0},
      {1, "aab", "ab", 2},
      {1, "a\0b"s, "\0"s, 2},
      {~Position{0}, "abc", "a", 0},
      {~Position{0}, "abc", "", 0},
      // One-byte patterns are searched apart from longer ones.
      {2, "'" + Text(60, 'x') + "'", "'", 62},
      {63, "'" + Text(61, 'x'), "'", 0},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindText(c.Start, c.Searched, c.Pattern), c.Expected)
        << "start " << c.Start << " in '" << c.Searched << "' for '" << c.Pattern << "'";
  }
}

TEST(FindText, LongTextsAreNotCutAt32K) {
  const Text long_text(100000, 'x');
  EXPECT_EQ(FindText(1, long_text + "y", "y"), 100001u);
}

TEST(Trim, DropsSpacesAndNulsOnly) {
  EXPECT_EQ(TrimRight("ab \0 "s), "ab");
  EXPECT_EQ(TrimLeft("\tab"), "\tab");
  EXPECT_EQ(TrimLeft(" \0 ab "s), "ab ");
  EXPECT_EQ(TrimRight(" \0 "s), "");
  EXPECT_EQ(TrimLeft(""), "");
}

TEST(UpperText, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperText("az AZ 09 _/\xe4\xff{`"), "AZ AZ 09 _/\xe4\xff{`");
}

TEST(NumberText, DecimalWithoutPadding) {
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(12), "12");
  EXPECT_EQ(NumberText(-5), "-5");
  EXPECT_EQ(NumberText(-32768), "-32768");
  EXPECT_EQ(NumberText(40000), "40000");
}

TEST(TextLength, CountsNulBytes) { EXPECT_EQ(TextLength("a\0b"s), 3u); }

}  // namespace
}  // namespace quorvane
