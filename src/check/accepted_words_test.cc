#include "check/accepted_words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

TEST(AcceptedWords, AsWrittenAndInCapitals) {
  const LetterClass letters;
  AcceptedWords accepted;
  EXPECT_TRUE(accepted.empty());
  for (const char* word :
       {"Zorblat", "Hud", "MHz", "\xC3\xA9t\xC3\xA9", "don't", "phaser", "iPhone"}) {
    accepted.Add(word, letters);
  }
  const std::pair<std::string_view, bool> cases[] = {
      {"Zorblat", true},
      {"ZORBLAT", true},
      {"zorblat", false},
      {"Hud", true},
      {"HUD", true},
      {"hud", false},
      {"MHz", true},
      {"MHZ", true},
      {"Mhz", false},
      {"\xC3\xA9t\xC3\xA9", true},
      {"\xC3\x89T\xC3\x89", true},
      {"DON'T", true},
      {"Zorbla", false},
      // A word of small letters alone: with a capital first as well.
      {"phaser", true},
      {"Phaser", true},
      {"PHASER", true},
      {"pHaser", false},
      {"PHaser", false},
      {"Don't", true},
      {"\xC3\x89t\xC3\xA9", true},
      {"iPhone", true},
      {"IPhone", false},
      {"IPHONE", true},
  };
  for (const auto& [word, held] : cases) EXPECT_EQ(accepted.Holds(word), held) << word;
  accepted.clear();
  EXPECT_FALSE(accepted.Holds("Zorblat"));
}

TEST(AcceptedWords, AListKeepsTheCaseRulesOfEachWord) {
  const LetterClass letters;
  AcceptedWords accepted;
  ASSERT_TRUE(
      accepted.AddList("\xEF\xBB\xBFphaser\r\n# hud\n  12 Zorblat\n\nMHz extra\n", letters));
  for (const char* held : {"phaser", "Phaser", "PHASER", "Zorblat", "ZORBLAT", "MHz", "MHZ"})
    EXPECT_TRUE(accepted.Holds(held)) << held;
  for (const char* not_held : {"hud", "#", "12", "extra", "zorblat", "Mhz", ""})
    EXPECT_FALSE(accepted.Holds(not_held)) << not_held;
  EXPECT_FALSE(AcceptedWords().AddList("caf\xE9\n", letters));
}

// The table is searched from a word's home place on: a word taken out must
// leave every other one found, however their places run together.
TEST(AcceptedWords, RemovingFormsLeavesTheOthersFound) {
  const LetterClass letters;
  AcceptedWords accepted;
  std::vector<Text> added;
  std::vector<Text> kept;
  for (int i = 0; i < 3000; ++i) {
    Text word(1, 'W');
    word.append(std::to_string(i));
    if (i % 3 == 0) {
      accepted.Add(word, letters, added);
    } else {
      accepted.Add(word, letters);
      kept.push_back(word);
    }
  }
  accepted.Remove(added);
  for (const Text& word : added) EXPECT_FALSE(accepted.Holds(word)) << word;
  for (const Text& word : kept) ASSERT_TRUE(accepted.Holds(word)) << word;
}

}  // namespace
}  // namespace quorvane
