#include "text/characters.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(DecodeText, ReadsUtf8OrTheCodePageWithByteOffsets) {
  CodePage cp437;
  ASSERT_EQ(MakeCodePage("CP437", cp437), CodePageError::kNone);
  std::vector<Character> chars;
  EXPECT_TRUE(
      DecodeText("a\xC3\xBC"
                 "b",
                 cp437, chars));
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[1].Code, U'ü');
  EXPECT_EQ(chars[2].Offset, 3u);
  EXPECT_EQ(chars[3].Offset, 4u);
  // 0x81 is no UTF-8 lead byte, so the whole text is read in CP437, the
  // valid-looking pair after it included.
  EXPECT_FALSE(DecodeText("\x81\xC3\xBC", cp437, chars));
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0].Code, U'ü');
  EXPECT_EQ(chars[1].Code, U'├');
  EXPECT_EQ(chars[2].Code, U'╝');
  EXPECT_EQ(chars[3].Offset, 3u);
}

TEST(MakeCodePage, KnowsWhatIconvKnowsAndOnlyOneByteSets) {
  CodePage page;
  ASSERT_EQ(MakeCodePage("CP850", page), CodePageError::kNone);
  EXPECT_EQ(page.Codes['A'], U'A');
  EXPECT_EQ(page.Codes[0xE1], U'ß');
  EXPECT_EQ(page.Codes[0xD5], U'ı');  // where CP850 and CP437 differ
  ASSERT_EQ(MakeCodePage("CP1252", page), CodePageError::kNone);
  EXPECT_EQ(page.Codes[0x81], kNoCharacter);  // undefined there
  EXPECT_EQ(MakeCodePage("NO-SUCH-SET", page), CodePageError::kUnknown);
  EXPECT_EQ(MakeCodePage("SHIFT_JIS", page), CodePageError::kNotOneByte);
  EXPECT_EQ(MakeCodePage("UTF-8", page), CodePageError::kNotOneByte);
}

}  // namespace
}  // namespace quorvane
