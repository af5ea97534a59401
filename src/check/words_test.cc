#include "check/words.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct SplitCase {
  std::string_view text;
  std::vector<std::pair<std::size_t, Text>> words;  // offset, word
};

class SplitWordsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(MakeCodePage("CP437", splitter.page), CodePageError::kNone); }

  std::vector<std::pair<std::size_t, Text>> Split(std::string_view text, bool glued = false,
                                                  std::vector<std::size_t> breaks = {}) {
    splitter.breaks = breaks;
    std::vector<Word> words;
    SplitWords(splitter, text, glued, words);
    std::vector<std::pair<std::size_t, Text>> found;
    for (const Word& word : words) found.emplace_back(word.offset, word.text);
    return found;
  }

  WordSplitter splitter;
};

TEST_F(SplitWordsTest, TakesRunsOfLettersAndLeavesNamesAndNumbers) {
  const SplitCase cases[] = {
      {"Hello, world", {{0, "Hello"}, {7, "world"}}},
      {"don't it's rock'n'roll", {{0, "don't"}, {6, "it's"}, {11, "rock'n'roll"}}},
      {"'quoted' dogs' 'tis", {{1, "quoted"}, {9, "dogs"}, {16, "tis"}}},
      {"an ox is big", {{9, "big"}}},
      {"I'm", {}},  // two letters, the apostrophe is none
      {"abc1 2abc abc_d NAME$ cnt% x!y sgl! dbl# lng& #abc abcdef", {{51, "abcdef"}}},
      {"abc-def abc.def (abc) abc\"def", {{0, "abc"}, {4, "def"}, {8, "abc"}, {12, "def"},
                                          {17, "abc"}, {22, "abc"}, {26, "def"}}},
      {"", {}},
      {"\tTAB\x01x", {{1, "TAB"}}},
      {"it\xE2\x80\x99s fine", {{0, "it\xE2\x80\x99s"}, {7, "fine"}}},
      {"Gr\xC3\xBC\xC3\x9F" "e \xC3\xA9t\xC3\xA9", {{0, "Gr\xC3\xBC\xC3\x9F" "e"}, {8, "\xC3\xA9t\xC3\xA9"}}},
      // CP437: ü is 0x81, ß 0xE1, é 0x82; the word comes out in UTF-8.
      {"Gr\x81\xE1" "e \x82t\x82", {{0, "Gr\xC3\xBC\xC3\x9F" "e"}, {6, "\xC3\xA9t\xC3\xA9"}}},
      {"abc\xB3" "def", {{0, "abc"}, {4, "def"}}},  // 0xB3 is a box line in CP437
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.text), c.words) << c.text;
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
  EXPECT_EQ(Split("name_xyz_here", false, {4}), (std::vector<std::pair<std::size_t, Text>>{{0, "name"}}));
}

}  // namespace
}  // namespace quorvane
