#include "check/program_names.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct NameCase {
  std::string_view Word;
  bool Known;
};

TEST(ProgramNamesTest, TakesTheNamesOfCodeInAnyCase) {
  ProgramNames names;
  AddCodeNames("FOR Row% = 1 TO 10: ship.speed = _RGB(0, 0, 0): x2 = 3_4 + 12abc", names);
  const NameCase cases[] = {
      {"for", true},         {"ROW", true},
      {"Ship", true},        {"speed", true},
      {"ship.speed", false}, {"_rgb", false},
      {"rgb", false},        {"X2", true},
      {"x", false},          {"3_4", false},
      {"12abc", false},      {"abc", false},
      {"SHIP'S", true},      {"ship\xE2\x80\x99s", true},
      {"rows", false},       {"", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsProgramName(names, c.Word), c.Known) << c.Word;
}

// The parts of a name joined by "_" or by a change of case, of three
// letters or more, go to the parts, the whole to the names.
TEST(ProgramNamesTest, TakesThePartsOfJoinedNames) {
  ProgramNames names;
  ProgramNames parts;
  AddCodeNames("file_new_csrc_menu = sndMarvin& + mergeHSLAddition(x2y, ab_cd) + plain", names,
               &parts);
  const NameCase cases[] = {
      {"file", true},   {"csrc", true},  {"menu", true}, {"new", true},      {"snd", true},
      {"Marvin", true}, {"merge", true}, {"hsl", true},  {"addition", true}, {"hsla", false},
      {"plain", false}, {"ab", false},   {"cd", false},  {"x2y", false},     {"sndmarvin", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsProgramName(parts, c.Word), c.Known) << c.Word;
  EXPECT_TRUE(IsProgramName(names, "sndMarvin"));
  EXPECT_FALSE(IsProgramName(names, "marvin"));
}

// Enough names that the table grows several times; each is still found
// once it has moved, and a name met again is not held twice.
TEST(ProgramNamesTest, KeepsEveryNameAsTheTableGrows) {
  ProgramNames names;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5000; ++i) AddCodeNames("Name" + std::to_string(i) + " = 0", names);
  }
  EXPECT_EQ(names.Count, 5000u);
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(IsProgramName(names, "NAME" + std::to_string(i))) << i;
  EXPECT_FALSE(IsProgramName(names, "name5000"));
}

TEST(ProgramNamesTest, ClearingForgetsTheNames) {
  ProgramNames names;
  AddCodeNames("Score = Score + 1", names);
  ClearNames(names);
  EXPECT_FALSE(IsProgramName(names, "score"));
  AddCodeNames("Lives = 3", names);
  EXPECT_TRUE(IsProgramName(names, "lives"));
  EXPECT_FALSE(IsProgramName(names, "score"));
}

// The words a program's suggestions prefer: its code's names but not
// BASIC's keywords, which every program's code uses, and its texts' words,
// keywords or not.
TEST(ProgramNamesTest, OwnWordsAreTheProgramsNotBasics) {
  ProgramWords words;
  AddCodeNames("PRINT TAB(5); plier: LINE (0, 0)-(9, 9): n = INT(x)", words.Names);
  AddCodeNames("the line", words.TextWords);
  const OwnWords own = OwnWordsOf(words);
  const NameCase cases[] = {
      {"plier", true}, {"n", true},    {"print", false}, {"tab", false},
      {"int", false},  {"line", true}, {"the", true},    {"in", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(own(c.Word), c.Known) << c.Word;
}

}  // namespace
}  // namespace quorvane
