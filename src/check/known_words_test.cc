#include "check/known_words.h"

#include <gtest/gtest.h>

#include "check/speller.h"
#include "scratch.h"

namespace quorvane {
namespace {

bool HasSystemDictionary() { return !testing::ReadFile("/usr/share/hunspell/en_US.aff").empty(); }

struct CompoundCase {
  const char* Word;
  bool Compound;
};

// Two words written as one are a compound; a typo of one word that splits
// into two is not, whatever its one edit: a letter more, one less, one
// changed or two swapped.
TEST(KnownWords, ACompoundIsTwoWordsAndNoTypoOfOne) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  Speller speller({"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"});
  const AcceptedWords listed;
  const CompoundCase cases[] = {
      {"FULLSCREEN", true},  {"menuitem", true},  {"Textbox", true},   {"GameOver", false},
      {"fullScreen", false}, {"BEETWEEN", false}, {"conntest", false}, {"whitspace", false},
      {"settind", false},    {"PLAYERA", false},
  };
  for (const CompoundCase& c : cases) {
    EXPECT_EQ(IsCompound(c.Word, speller, listed), c.Compound) << c.Word;
  }
}

struct EditCase {
  const char* Word;
  bool OneEdit;
};

// Any one edit of a letter makes a typo of a word, the first letter's too,
// in any case.
TEST(KnownWords, OneEditFromAWordIsATypoItMayBe) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  Speller speller({"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"});
  const EditCase cases[] = {
      {"RECIEVED", true}, {"teh", true},       {"Stting", true},       {"xsetting", true},
      {"Qettings", true}, {"zorblats", false}, {"achtergrond", false},
  };
  for (const EditCase& c : cases) {
    EXPECT_EQ(IsOneEditFromAWord(c.Word, speller), c.OneEdit) << c.Word;
  }
}

// In any case: a name, and a word the dictionary writes in mixed case
// (BitTorrent, BlackBerry).
TEST(KnownWords, OneEditFromAWordOfAnyCase) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  Speller speller({"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"});
  const EditCase cases[] = {
      {"teh", true},   {"Bittorent", true}, {"BLACKBERY", true},   {"Stvee", true},
      {"Rel's", true}, {"Yliluoma", false}, {"hoofdkleur", false}, {"Kushwaha", false},
  };
  for (const EditCase& c : cases) {
    EXPECT_EQ(IsOneEditFromAWordInAnyCase(c.Word, speller), c.OneEdit) << c.Word;
  }
}

// Two vowels changed (a compound of two known words that is a typo of one),
// or one letter left out (a word of code that is a typo in prose); calc is
// an abbreviation, no word with a letter left out.
TEST(KnownWords, TwoVowelsOrALetterLeftOutFromAWord) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  Speller speller({"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"});
  const AcceptedWords listed;
  EXPECT_TRUE(IsTwoVowelsFromAWord("MASTERPEACE", speller));
  EXPECT_TRUE(IsTwoVowelsFromAWord("seperete", speller));
  EXPECT_FALSE(IsTwoVowelsFromAWord("fullscreen", speller));
  EXPECT_FALSE(IsCompound("MASTERPEACE", speller, listed));
  EXPECT_TRUE(IsCompound("FULLSCREEN", speller, listed));
  EXPECT_TRUE(IsOneLetterShortOfAWord("strig", speller));
  EXPECT_TRUE(IsOneLetterShortOfAWord("Sav", speller));
  EXPECT_FALSE(IsOneLetterShortOfAWord("calc", speller));
}

}  // namespace
}  // namespace quorvane
