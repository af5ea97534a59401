#include "check/english_letters.h"

#include <gtest/gtest.h>

#include "check/speller.h"
#include "scratch.h"

namespace quorvane {
namespace {

TEST(EnglishLetters, RunsNoEnglishSyllablesMake) {
  const std::pair<std::string_view, bool> cases[] = {
      {"hoofdkleur", true},  // dkl inside a word
      {"vlamtinten", true},  // vl starts no syllable
      {"knallt", true},      // llt ends none
      {"Muuttaa", false},    // uu and aa are English's too (vacuum, bazaar)
      {"GEVINKT", true},    {"strength", false},
      {"squirrels", false}, {"lengths", false},     // an s after any end
      {"dyad", false},                              // a y gliding before a vowel
      {"beautiful", false}, {"grijstinten", true},  // ij: no English word joins those vowels
      {"tbe", true},                                // a slip of a finger makes such runs too
      {"QBJS", false},                              // no vowel: left to the other filters
      {"don't", false},     {"Yliluoma", false},
  };
  for (const auto& [word, foreign] : cases)
    EXPECT_EQ(HasLettersEnglishDoesNotJoin(word), foreign) << word;
}

bool HasSystemDictionary() { return !testing::ReadFile("/usr/share/hunspell/en_US.aff").empty(); }

TEST(EnglishLetters, TwoEditsFromAWord) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  Speller speller({"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"});
  const std::pair<std::string_view, bool> cases[] = {
      {"negativliy", true},  // negatively: a letter left out, one put in
      {"recieveing", true},  // receiving: two swapped, one left out
      {"hoofdkleur", false},
      {"vlamtinten", false},
  };
  for (const auto& [word, near] : cases)
    EXPECT_EQ(IsTwoEditsFromAWord(word, speller), near) << word;
}

}  // namespace
}  // namespace quorvane
