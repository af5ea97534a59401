#include "check/text_art.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(TextArt, AWordOfOneLetterRepeatedIsFill) {
  const std::pair<std::string_view, bool> cases[] = {
      {"ttt", true},
      {"SSSS", true},
      {"SSs", true},
      {"zzz", true},
      {"tooo", false},
      {"WHEEELING", false},
      {"Ltt", false},
      {"tt", false},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", false},  // not ASCII: left to the dictionary
  };
  for (const auto& [word, fill] : cases) EXPECT_EQ(IsFill(word), fill) << word;
}

TEST(TextArt, XsInTheOtherCaseAtARunsEndAreAPlaceholder) {
  const std::pair<std::string_view, bool> cases[] = {
      {"DEFxxx", true}, {"GADGETxxxx", true}, {"defXXX", true}, {"BOXXX", false},
      {"boxxx", false},  // one case: left to the dictionary
      {"DEFxx", false}, {"DEFxXx", false},    {"xxx", false},   {"DefXXX", false},
  };
  for (const auto& [run, placeholder] : cases) EXPECT_EQ(IsPlaceholder(run), placeholder) << run;
}

TEST(TextArt, ATextOfWordsOfTwoLettersWithFillIsArt) {
  WordSplitter splitter;
  std::vector<Word> words;
  const std::pair<std::string_view, bool> cases[] = {
      {"# #L ttt L  ttttLtt.", true},
      {"     oo     o    o   ggg      iggg   ", true},
      {"FAAFFFFAAFFAAFFFFAAF", true},  // one long word of two letters
      {"# # #ttttLrrSrrrr S.", true},
      {"Stt..ttS", false},      // one short word: left to the dictionary
      {"tooo", false},          // a typo of "too", alone
      {"ALL OFFF", false},      // no fill beside it
      {"ttt tooo hot", false},  // a word of three letters
      {"Zzz... I am tooo tired", false},
      {"", false},
  };
  for (const auto& [text, art] : cases) {
    SplitWords(splitter, text, false, words);
    EXPECT_EQ(IsArt(words), art) << text;
  }
}

}  // namespace
}  // namespace quorvane
