#include "check/words.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct SplitCase {
  std::string_view Given;
  std::vector<std::pair<std::size_t, Text>> Words;  // offset, word
};

class SplitWordsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(MakeCodePage("CP437", Splitter.Page), CodePageError::kNone); }

  std::vector<std::pair<std::size_t, Text>> Split(std::string_view text, bool glued = false,
                                                  std::vector<std::size_t> breaks = {}) {
    Splitter.Breaks = breaks;
    std::vector<Word> words;
    SplitWords(Splitter, text, glued, words);
    std::vector<std::pair<std::size_t, Text>> found;
    for (const Word& word : words) found.emplace_back(word.Offset, word.Text);
    return found;
  }

  WordSplitter Splitter;
};

TEST_F(SplitWordsTest, TakesRunsOfLettersAndLeavesNamesAndNumbers) {
  const SplitCase cases[] = {
      {"Hello, world", {{0, "Hello"}, {7, "world"}}},
      {"don't it's rock'n'roll", {{0, "don't"}, {6, "it's"}, {11, "rock'n'roll"}}},
      {"'quoted' dogs' 'tis", {{1, "quoted"}, {9, "dogs"}, {16, "tis"}}},
      {"an ox is big", {{9, "big"}}},
      {"I'm", {}},  // two letters, the apostrophe is none
      {"abc1 2abc abc_d NAME$ cnt% x!yz xyz!2 dbl# lng& abcdef", {{48, "abcdef"}}},
      {"abc-def abc.def (abc) abc\"def",
       {{0, "abc"}, {4, "def"}, {8, "abc"}, {12, "def"}, {17, "abc"}, {22, "abc"}, {26, "def"}}},
      {"", {}},
      {"\tTAB\x01x", {{1, "TAB"}}},
      {"it\xE2\x80\x99s fine", {{0, "it\xE2\x80\x99s"}, {7, "fine"}}},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xC3\xA9t\xC3\xA9",
       {{0,
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {8, "\xC3\xA9t\xC3\xA9"}}},
      // CP437: ü is 0x81, ß 0xE1, é 0x82; the word comes out in UTF-8.
      {"Gr\x81\xE1"
       "e \x82t\x82",
       {{0,
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {6, "\xC3\xA9t\xC3\xA9"}}},
      {"abc\xB3"
       "def",
       {{0, "abc"}, {4, "def"}}},  // 0xB3 is a box line in CP437
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.Given), c.Words) << c.Given;
}

TEST_F(SplitWordsTest, PunctuationBesideAWordIsNoName) {
  const SplitCase cases[] = {
      {"recieved! Warnig!!", {{0, "recieved"}, {10, "Warnig"}}},
      {"SCORE!X TOTAL!2 !Helo", {{17, "Helo"}}},  // "!" then a letter or digit: a suffix
      {"#Recieve $Helo %Helo &Helo", {{1, "Recieve"}, {10, "Helo"}, {16, "Helo"}, {22, "Helo"}}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.Given), c.Words) << c.Given;
}

TEST_F(SplitWordsTest, AHotKeyIsPartOfItsWord) {
  const SplitCase cases[] = {
      {"(F)alse (O)verwrite Q)uit", {{0, "False"}, {8, "Overwrite"}, {20, "Quit"}}},
      {"E(x)it Save(s) file(s)", {{0, "Exit"}, {7, "Saves"}, {15, "files"}}},
      {"(Y)es (N)o (A)", {{0, "Yes"}}},  // too short, or no word at all
      {"(F)asle", {{0, "Fasle"}}},
      {"(abc)def (a)", {{1, "abc"}, {5, "def"}}},  // not one letter: parentheses part words
      {"<C>ontinue [M]ain <C]ontinue", {{0, "Continue"}, {11, "Main"}, {21, "ontinue"}}},
      {"speed[i] angle<i>", {{0, "speed"}, {9, "angle"}}},  // an index, in code
      {"Patterns(i).x Fire(j)", {{0, "Patterns"}, {14, "Fire"}}},
      // From lower to upper case across the brackets: a sign, then a word.
      {"(c)Copyright c)Copyright (C)opyright",
       {{3, "Copyright"}, {15, "Copyright"}, {25, "Copyright"}}},
      // "&" before the hot key, a lower-case letter.
      {"Op&tions E&xit Tom&Jerry PLAYING&GETPOS Q&A &Helo Helo&",
       {{0, "Options"}, {9, "Exit"}, {19, "Jerry"}, {33, "GETPOS"}, {45, "Helo"}}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.Given), c.Words) << c.Given;
}

TEST_F(SplitWordsTest, AMixedCaseRunIsCheckedInItsParts) {
  const SplitCase cases[] = {
      {"TXTFiles BallX RefPoly",
       {{0, "TXT"}, {3, "Files"}, {9, "Ball"}, {15, "Ref"}, {18, "Poly"}}},
      {"getRecievedData", {{0, "get"}, {3, "Recieved"}, {11, "Data"}}},
      {"URLs BASICs Hello HELLO", {{0, "URLs"}, {5, "BASICs"}, {12, "Hello"}, {18, "HELLO"}}},
      // The Mc and Mac of a surname stay in it.
      {"McArdle MacDonald MacOS JohnMcArdle Mcx",
       {{0, "McArdle"}, {8, "MacDonald"}, {18, "Mac"}, {24, "John"}, {28, "McArdle"}, {36, "Mcx"}}},
      // CP437: the part after a letter beyond ASCII stands one byte a letter on.
      {"Gr\x81\xE1"
       "eWorld",
       {{0,
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {5, "World"}}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.Given), c.Words) << c.Given;
}

// CP850's acute accent (0xEF) between letters is an apostrophe, and the
// word has one; in UTF-8 text the accent is no letter, and parts words.
TEST_F(SplitWordsTest, ACodePagesAcuteAccentIsAnApostrophe) {
  ASSERT_EQ(MakeCodePage("CP850", Splitter.Page), CodePageError::kNone);
  const SplitCase cases[] = {
      {"THEY\xEFVE GONE", {{0, "THEY'VE"}, {8, "GONE"}}},
      {"\xEFquoted\xEF", {{1, "quoted"}}},
      {"they\xC2\xB4ve gone", {{0, "they"}, {9, "gone"}}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.Given), c.Words) << c.Given;
}

TEST_F(SplitWordsTest, AGluedStartContinuesTheWordBeforeIt) {
  EXPECT_EQ(Split("ARK here", true), (std::vector<std::pair<std::size_t, Text>>{{4, "here"}}));
  EXPECT_EQ(Split(" here", true), (std::vector<std::pair<std::size_t, Text>>{{1, "here"}}));
}

TEST_F(SplitWordsTest, AContinuationMarkPartsWordsAndMakesNoName) {
  const std::vector<std::pair<std::size_t, Text>> parted = {{0, "commnet"}, {8, "here"}};
  EXPECT_EQ(Split("commnet_here", false, {7}), parted);
  EXPECT_EQ(Split("commnet_here"), (std::vector<std::pair<std::size_t, Text>>{}));
  // Only the mark itself parts: an underscore beside it is still a name's.
  EXPECT_EQ(Split("name_xyz_here", false, {4}),
            (std::vector<std::pair<std::size_t, Text>>{{0, "name"}}));
}

}  // namespace
}  // namespace quorvane
