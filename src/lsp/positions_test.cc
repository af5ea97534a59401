#include "lsp/positions.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// "é" is two bytes and one UTF-16 unit; U+1F600 four bytes and two units;
// a byte that is no UTF-8 one unit in either.
TEST(Positions, BothEncodingsBothWays) {
  const std::string_view text =
      "a\xC3\xA9"
      "b\r\nx\xF0\x9F\x98\x80y\rz\xFFw\n";
  const std::vector<std::size_t> starts = LineStarts(text);
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 6, 13, 17}));
  struct Case {
    std::size_t Offset;
    LspPosition Utf16, Utf8;
  };
  const Case cases[] = {
      {0, {0, 0}, {0, 0}},  {3, {0, 2}, {0, 3}},  {4, {0, 3}, {0, 4}},  {6, {1, 0}, {1, 0}},
      {11, {1, 3}, {1, 5}}, {12, {1, 4}, {1, 6}}, {15, {2, 2}, {2, 2}}, {17, {3, 0}, {3, 0}},
  };
  for (const Case& c : cases) {
    const LspPosition utf16 = PositionOf(text, starts, c.Offset, PositionEncoding::kUtf16);
    const LspPosition utf8 = PositionOf(text, starts, c.Offset, PositionEncoding::kUtf8);
    EXPECT_EQ(utf16.Line, c.Utf16.Line) << c.Offset;
    EXPECT_EQ(utf16.Character, c.Utf16.Character) << c.Offset;
    EXPECT_EQ(utf8.Character, c.Utf8.Character) << c.Offset;
    EXPECT_EQ(OffsetOf(text, starts, c.Utf16, PositionEncoding::kUtf16), c.Offset);
    EXPECT_EQ(OffsetOf(text, starts, c.Utf8, PositionEncoding::kUtf8), c.Offset);
  }
}

// Past a line's end is its end; inside a character, its start; past the
// last line, the text's end.
TEST(Positions, OutOfRangeIsClamped) {
  const std::string_view text = "ab\r\nx\xF0\x9F\x98\x80\n";
  const std::vector<std::size_t> starts = LineStarts(text);
  EXPECT_EQ(OffsetOf(text, starts, {0, 99}, PositionEncoding::kUtf16), 2u);
  EXPECT_EQ(OffsetOf(text, starts, {1, 2}, PositionEncoding::kUtf16), 5u);
  EXPECT_EQ(OffsetOf(text, starts, {1, 3}, PositionEncoding::kUtf8), 5u);
  EXPECT_EQ(OffsetOf(text, starts, {7, 0}, PositionEncoding::kUtf16), text.size());
  EXPECT_EQ(OffsetOf(text, starts, {-1, 0}, PositionEncoding::kUtf16), 0u);
}

}  // namespace
}  // namespace quorvane
