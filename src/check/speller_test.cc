#include "check/speller.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

const Text kTestFolder = QUORVANE_TEST_DICTIONARY_DIR;

DictionaryFiles TestDictionary() {
  return {kTestFolder + "/qv_TEST.aff", kTestFolder + "/qv_TEST.dic"};
}

TEST(Speller, LeavesLetterCaseAndAffixesToHunspell) {
  Speller speller(TestDictionary());
  const std::pair<std::string_view, bool> cases[] = {
      {"hello", true},     {"HELLO", true},  {"Hello", true},      {"helo", false},
      {"worlds", true},    {"WORLDS", true}, {"Quorvane", true},   {"QUORVANE", true},
      {"quorvane", false}, {"don't", true},  {"Gr\xC3\xBC\xC3\x9F" "e", true},
      {"caf\xC3\xA9", true}, {"dont", false},
  };
  for (int round = 0; round < 2; ++round) {  // the second round is answered from the cache
    for (const auto& [word, known] : cases) EXPECT_EQ(speller.Knows(word), known) << word;
  }
}

TEST(Speller, AddedWordsAreKnown) {
  Speller speller(TestDictionary());
  EXPECT_FALSE(speller.Knows("Zorblat"));
  speller.AddWord("Zorblat");
  EXPECT_TRUE(speller.Knows("Zorblat"));  // not the answer cached before
  EXPECT_TRUE(speller.Knows("ZORBLAT"));
  EXPECT_FALSE(speller.Knows("zorblat"));
}

TEST(Speller, SuggestsAtMostThree) {
  Speller speller(TestDictionary());
  const std::vector<Text> suggestions = speller.Suggest("helo");
  ASSERT_FALSE(suggestions.empty());
  EXPECT_LE(suggestions.size(), kMostSuggestions);
  EXPECT_EQ(suggestions.front(), "hello");
  EXPECT_EQ(speller.Suggest("wrlds"), (std::vector<Text>{"worlds"}));
}

}  // namespace
}  // namespace quorvane
