#include "check/repeated_names.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(RepeatedNames, ACapitalisedWordOfTwoTexts) {
  RepeatedNames names;
  for (const std::string_view text :
       {"' by Bob Kasper", "Kasper's Quest, Quest Quest", "Written by FellippeHeitor",
        "' Heitor and Bob", "ZORB zorb Zorb", "Mc"}) {
    CountCapitalisedWords(text, names);
  }
  const std::pair<std::string_view, bool> cases[] = {
      {"Kasper", true},    {"Kasper's", true},  // the name before its possessive
      {"Heitor", true},  // a part of a mixed-case run in one text, alone in another
      {"Quest", false},  // three times, but in one text
      {"Fellippe", false}, {"Zorb", false},  // in one text, whatever the case of the others
      {"Bob", true},       {"Mc", false},
  };
  for (const auto& [word, repeated] : cases)
    EXPECT_EQ(IsRepeatedName(names, word), repeated) << word;
}

}  // namespace
}  // namespace quorvane
