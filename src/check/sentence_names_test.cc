#include "check/sentence_names.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Whether the word at offset of text, to the end of its letters, is
// capitalised inside a sentence.
bool Inside(std::string_view text, std::size_t offset) {
  std::size_t end = offset;
  while (end < text.size() && ((text[end] | 0x20) >= 'a' && (text[end] | 0x20) <= 'z')) ++end;
  const std::string_view letters = text.substr(offset, end - offset);
  return IsCapitalisedInSentence(text, Word{offset, letters, letters, offset});
}

TEST(SentenceNames, ACapitalisedWordAfterAWordOrAComma) {
  const struct {
    std::string_view Text;
    std::size_t Offset;
    bool Name;
  } cases[] = {
      {"coded in QB64 by Joel Yliluoma", 22, true},
      {"Graphing Perlin noise", 9, true},
      {"thanks, Dimster", 8, true},
      {"Avi Olti (Gyora Benedek)", 10, true},  // after "("
      {"Yliluoma wrote it", 0, false},         // the text's first word
      {"It ends. Yliluoma wrote it", 9, false},
      {"Keys: Yliluoma", 6, false},
      {"Wow! Yliluoma", 5, false},
      {"by JOEL YLILUOMA", 8, false},      // capitals say nothing
      {"see FellipeHeitor", 4, false},     // a part of a mixed-case run
      {"the Ox", 4, false},                // too short to tell
      {"say \"Yliluoma\" now", 5, false},  // after a quote
  };
  for (const auto& c : cases) EXPECT_EQ(Inside(c.Text, c.Offset), c.Name) << c.Text;
}

}  // namespace
}  // namespace quorvane
