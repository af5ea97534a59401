#include "text/word_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

std::string WordOf(int i) {
  std::string word = std::to_string(i);
  word.insert(word.begin(), 'w');
  return word;
}

// Every answer kept is found again, however the table grew, and a word
// that was never asked about has none: words of one length that differ in
// one byte, an empty word, and a prefix of a kept word.
TEST(WordAnswers, KeepsEachAnswerThroughGrowth) {
  WordAnswers answers;
  EXPECT_EQ(answers.Find("word"), -1);
  for (int i = 0; i < 5000; ++i) answers.Add(WordOf(i), i % 3 == 0);
  answers.Add("", true);
  EXPECT_EQ(answers.Size(), 5001u);
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(answers.Find(WordOf(i)), i % 3 == 0);
  EXPECT_EQ(answers.Find(""), 1);
  EXPECT_EQ(answers.Find("w"), -1);
  EXPECT_EQ(answers.Find("w5000"), -1);
  answers.Add("w1", true);  // kept already: the first answer stands
  EXPECT_EQ(answers.Find("w1"), 0);
  answers.Clear();
  EXPECT_EQ(answers.Find("w0"), -1);
}

}  // namespace
}  // namespace quorvane
