#include "check/language_tally.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(LanguageTally, GroupsDictionariesByTheLanguageOfTheirNames) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"en_US", "en"},
      {"en-GB", "en"},
      {"de_DE_frami", "de"},
      {"nl", "nl"},
      {"/usr/share/hunspell/fr_FR", "fr"},
      {"dicts/qv_TEST.dic", "qv"},
  };
  for (const auto& [name, language] : cases)
    EXPECT_EQ(LanguageOfDictionary(name), language) << name;
}

// A source is counted in the language that knew the most of its words, a
// word known by two dictionaries of one language once.
TEST(LanguageTally, CountsEachSourceInTheLanguageThatKnewMostOfIt) {
  LanguageTally tally;
  for (const char* name : {"en_US", "de_DE", "en_GB"}) tally.AddDictionary(name);
  EXPECT_TRUE(tally.Counts());
  tally.CountWord(0b101);  // both English ones
  tally.CountWord(0b001);
  tally.CountWord(0b010);
  tally.EndSource(false);
  for (int i = 0; i < 3; ++i) tally.CountWord(0b010);
  tally.CountWord(0b100);
  tally.EndSource(false);
  tally.CountWord(0b110);
  tally.EndSource(false);
  EXPECT_EQ(tally.Summary(), "2 in en_US+en_GB, 1 in de_DE");
  tally.CountWord(0b010);
  tally.EndSource(true);  // its comments in a language none of them knows
  EXPECT_EQ(tally.Summary(), "2 in en_US+en_GB, 1 in de_DE, 1 in another language");

  LanguageTally english;
  english.AddDictionary("en_US");
  english.AddDictionary("en_GB");
  EXPECT_FALSE(english.Counts());
  english.EndSource(false);
  EXPECT_FALSE(english.Summarises());
  english.EndSource(true);
  EXPECT_TRUE(english.Summarises());
  EXPECT_EQ(english.Summary(), "1 in en_US+en_GB, 1 in another language");
}

}  // namespace
}  // namespace quorvane
