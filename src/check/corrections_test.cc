#include "check/corrections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

TEST(Corrections, TheFormsOfALine) {
  CorrectionList list;
  std::size_t bad_line = 0;
  ASSERT_TRUE(ParseCorrections(
      "\xEF\xBB\xBF# codespell's form\r\nteh->the\r\n  recieve -> receive  \n\nhight height\n"
      "abandonned->abandoned,\nang->and, ant, any,\nclas->class, disabled because of a name clash\n"
      "Caf\xC3\xA9->caf\xC3\xA9s\n",
      list, bad_line));
  const std::map<Text, Text> rights(list.Rights.begin(), list.Rights.end());
  EXPECT_EQ(rights, (std::map<Text, Text>{{"teh", "the"},
                                          {"recieve", "receive"},
                                          {"hight", "height"},
                                          {"caf\xC3\xA9", "caf\xC3\xA9s"}}));
  // A comma: never applied. After the last comma a reason, or nothing.
  const std::map<Text, std::vector<Text>> unsure(list.Unsure.begin(), list.Unsure.end());
  EXPECT_EQ(unsure, (std::map<Text, std::vector<Text>>{{"abandonned", {"abandoned"}},
                                                       {"ang", {"and", "ant", "any"}},
                                                       {"clas", {"class"}}}));
  ASSERT_TRUE(ParseCorrections("eachother->each other\n", list, bad_line));
  EXPECT_EQ(list.Rights.at("eachother"), "each other");
}

TEST(Corrections, TwoArrowsOrAControlCharacterAreRefusedWithTheirLine) {
  CorrectionList list;
  std::size_t bad_line = 0;
  Text why;
  const std::pair<std::string_view, const char*> cases[] = {
      {"teh->b->c\n", "holds more than one '->'"},
      {std::string_view("teh->t\0h\n", 8), "holds a control character"},
      {"teh->t\x1B[2Jh\n", "holds a control character"},
      {"# \x7F\n", "holds a control character"},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_FALSE(ParseCorrections(bytes, list, bad_line, why));
    EXPECT_EQ(bad_line, 1u);
    EXPECT_EQ(why, expected);
  }
  EXPECT_TRUE(ParseCorrections("teh\tthe\r\n", list, bad_line, why)) << why;
}

TEST(Corrections, ALineOfNoFormIsNamed) {
  CorrectionList list;
  std::size_t bad_line = 0;
  EXPECT_FALSE(ParseCorrections("teh->the\nwrong\n", list, bad_line));
  EXPECT_EQ(bad_line, 2u);
  EXPECT_FALSE(ParseCorrections("teh the a\n", list, bad_line));
  EXPECT_EQ(bad_line, 1u);
  EXPECT_FALSE(ParseCorrections("->the\n", list, bad_line));
  EXPECT_FALSE(ParseCorrections("na\xEFve naive\n", list, bad_line));
  EXPECT_EQ(bad_line, 0u);
}

TEST(Corrections, TheRightWordTakesTheCasePatternOfTheWrongOne) {
  CorrectionList list;
  std::size_t bad_line = 0;
  ASSERT_TRUE(ParseCorrections("teh->the\nnaieve->na\xC3\xAFve\n\xC3\xA9t\xC3\xA9->summer\n", list,
                               bad_line));
  const std::pair<const char*, const char*> cases[] = {
      {"teh", "the"},
      {"Teh", "The"},
      {"TEH", "THE"},
      {"tEH", "the"},
      {"NAIEVE", "NA\xC3\x8FVE"},  // i with diaeresis has a capital in Latin-1
      {"\xC3\x89T\xC3\x89", "SUMMER"},
      {"\xC3\x89t\xC3\xA9", "Summer"},
  };
  for (const auto& [wrong, right] : cases) {
    Text found;
    ASSERT_TRUE(FindCorrection(list, wrong, found)) << wrong;
    EXPECT_EQ(found, right) << wrong;
  }
  Text found;
  EXPECT_FALSE(FindCorrection(list, "the", found));
}

}  // namespace
}  // namespace quorvane
