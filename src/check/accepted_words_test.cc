#include "check/accepted_words.h"

#include <gtest/gtest.h>

#include <utility>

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

}  // namespace
}  // namespace quorvane
