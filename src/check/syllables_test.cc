#include "check/syllables.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(Syllables, TheRunsJoinedByHyphensMakeOneWord) {
  WordSplitter splitter;
  std::vector<Word> words;
  const std::pair<std::string_view, std::vector<Text>> cases[] = {
      // One whole for each word: empty where no hyphen joins its run.
      {"na-ture sing", {"nature", ""}},            // "na" is too short to be a word
      {"heav-en-ly", {"heavenly"}},                // "en" and "ly" are too short to be words
      {"Wen-ces- las", {"Wences", "Wences", ""}},  // a hyphen at the end joins nothing
      {"-ing x-ray", {"", "xray"}},
      {"TXT-File", {"TXTFile", "TXTFile"}},  // the parts of a mixed-case run join as one
      {"abc1-def -- ghi", {"", ""}},         // a digit or a double hyphen parts them
  };
  for (const auto& [text, wholes] : cases) {
    SplitWords(splitter, text, false, words);
    ASSERT_EQ(words.size(), wholes.size()) << text;
    for (std::size_t i = 0; i < words.size(); ++i) {
      Text whole;
      EXPECT_EQ(JoinSyllables(text, words[i], whole), !wholes[i].empty()) << text << " " << i;
      if (!wholes[i].empty()) {
        EXPECT_EQ(whole, wholes[i]) << text << " " << i;
      }
    }
  }
}

TEST(Syllables, APrefixBeforeAHyphenIsNoTypo) {
  WordSplitter splitter;
  std::vector<Word> words;
  const std::pair<std::string_view, std::vector<bool>> cases[] = {
      {"a pre-run setup", {true, false, false}},
      {"PRE-CALC Tri-linear", {true, false, true, false}},
      {"pre -run pre", {false, false, false}},  // no hyphen joins it to a word
      {"prr-run", {false, false}},              // no prefix: left to the dictionary
  };
  for (const auto& [text, prefixes] : cases) {
    SplitWords(splitter, text, false, words);
    ASSERT_EQ(words.size(), prefixes.size()) << text;
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(IsHyphenedPrefix(text, words[i]), prefixes[i]) << text << " " << i;
    }
  }
}

}  // namespace
}  // namespace quorvane
