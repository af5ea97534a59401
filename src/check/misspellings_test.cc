#include "check/misspellings.h"

#include <gtest/gtest.h>

#include "check/speller.h"
#include "scratch.h"

namespace quorvane {
namespace {

bool HasSystemDictionary() { return !testing::ReadFile("/usr/share/hunspell/en_US.aff").empty(); }

// The edits of a misspelling make a known word of it; a name the writer
// spells so lies across other edits from the dictionary's words.
TEST(Misspellings, TheEditsOfSoundAndMemory) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  Speller speller({"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"});
  const std::pair<std::string_view, bool> cases[] = {
      {"Gaurd", true},      // two letters swapped
      {"Initalize", true},  // a vowel left out
      {"Occured", true},    // a doubled letter written once
      {"Untill", true},     // a letter doubled
      {"Seperate", true},   // a vowel for another
      {"Dont", true},       // the apostrophe left out
      {"Jonh", true},       // a name's letters swapped
      {"Heitor", false},    // Hector, a consonant for a vowel
      {"Fkeys", false},     // keys, the first letter
      {"Dimster", false},   // minster, the first letter
      {"Yliluoma", false},
  };
  for (const auto& [word, misspelt] : cases)
    EXPECT_EQ(IsMisspellingOfAWord(word, speller), misspelt) << word;
}

}  // namespace
}  // namespace quorvane
