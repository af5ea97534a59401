#include "check/word_list.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(ParseWordList, OneWordALineOrTheListOfMisspelledWords) {
  std::vector<Text> words;
  ASSERT_TRUE(
      ParseWordList("\xEF\xBB\xBFQuorvane\r\n\n  \t\r\nGOSUB\n12 Zorblat\n# a comment\n  "
                    "#GOSUB\n7\nfoo bar\nna\xC3\xAFve",
                    words));
  EXPECT_EQ(words, (std::vector<Text>{"Quorvane", "GOSUB", "Zorblat", "7", "foo", "na\xC3\xAFve"}));
  ASSERT_TRUE(ParseWordList("", words));
  EXPECT_TRUE(words.empty());
  EXPECT_FALSE(ParseWordList("na\xEFve\n", words));
}

}  // namespace
}  // namespace quorvane
