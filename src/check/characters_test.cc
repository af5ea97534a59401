#include "check/characters.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(IsUtf8, AcceptsOnlyWellFormedSequences) {
  const std::pair<std::string_view, bool> cases[] = {
      {"", true},           {"plain", true},         {"Gr\xC3\xBC\xC3\x9F" "e", true},
      {"\xE2\x80\x99", true}, {"\xF0\x9F\x98\x80", true}, {"Gr\x81\xE1" "e", false},
      {"\xC3", false},        {"\xC0\xAF", false},        {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xE2\x80", false},
      {"\x80", false},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsUtf8(bytes), valid) << bytes;
}

TEST(DecodeText, ReadsUtf8OrTheCodePageWithByteOffsets) {
  CodePage cp437;
  ASSERT_EQ(MakeCodePage("CP437", cp437), CodePageError::kNone);
  std::vector<Character> chars;
  EXPECT_TRUE(DecodeText("a\xC3\xBC" "b", cp437, chars));
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[1].code, U'ü');
  EXPECT_EQ(chars[2].offset, 3u);
  EXPECT_EQ(chars[3].offset, 4u);
  // 0x81 is no UTF-8 lead byte, so the whole text is read in CP437, the
  // valid-looking pair after it included.
  EXPECT_FALSE(DecodeText("\x81\xC3\xBC", cp437, chars));
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0].code, U'ü');
  EXPECT_EQ(chars[1].code, U'├');
  EXPECT_EQ(chars[2].code, U'╝');
  EXPECT_EQ(chars[3].offset, 3u);
}

TEST(MakeCodePage, KnowsWhatIconvKnowsAndOnlyOneByteSets) {
  CodePage page;
  ASSERT_EQ(MakeCodePage("CP850", page), CodePageError::kNone);
  EXPECT_EQ(page.codes['A'], U'A');
  EXPECT_EQ(page.codes[0xE1], U'ß');
  EXPECT_EQ(page.codes[0xD5], U'ı');  // where CP850 and CP437 differ
  ASSERT_EQ(MakeCodePage("CP1252", page), CodePageError::kNone);
  EXPECT_EQ(page.codes[0x81], kNoCharacter);  // undefined there
  EXPECT_EQ(MakeCodePage("NO-SUCH-SET", page), CodePageError::kUnknown);
  EXPECT_EQ(MakeCodePage("SHIFT_JIS", page), CodePageError::kNotOneByte);
  EXPECT_EQ(MakeCodePage("UTF-8", page), CodePageError::kNotOneByte);
}

TEST(AppendUtf8, WritesEveryLength) {
  Text text;
  for (char32_t code : {U'A', U'ß', U'€', U'😀'}) AppendUtf8(code, text);
  EXPECT_EQ(text, "A\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace quorvane
