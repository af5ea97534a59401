#include "fix/fix_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

CodePage Cp437() {
  CodePage page;
  EXPECT_EQ(MakeCodePage("CP437", page), CodePageError::kNone);
  return page;
}

FindingScreen ScreenFor(std::string_view line, std::size_t column, std::size_t length) {
  FindingScreen screen;
  screen.Source = "P.BAS";
  screen.Line = 2;
  screen.WordLine = line;
  screen.Column = column;
  screen.Length = length;
  return screen;
}

TEST(FixScreen, TheWordIsHighlightedAndTheLineShownInUtf8) {
  FindingScreen screen = ScreenFor("PRINT \"caf\x82\twrold\x01\"", 13, 5);
  screen.Before = "X = 1";
  screen.HasBefore = true;
  screen.Suggestions = {"world", "wold"};
  const Text drawn = DrawFinding(screen, Cp437(), {80, 24});
  EXPECT_EQ(drawn.substr(0, drawn.find("i/space")),
            "\x1b[H\x1b[J\x1b[1mP.BAS:2\x1b[0m\r\n\r\n"
            "     1 X = 1\r\n"
            "     2 PRINT \"caf\xC3\xA9 \x1b[7mwrold\x1b[0m.\"\r\n\r\n"
            "1) world  2) wold\r\n\r\n");
  EXPECT_TRUE(drawn.ends_with("? "));
}

// Neither the source's name nor its line can move the cursor, retitle the
// terminal or turn its text around: C0, C1 and bidirectional controls show
// as dots in the line, and as escapes in the name.
TEST(FixScreen, ControlsInTheNameAndTheLineAreNotSent) {
  FindingScreen screen = ScreenFor(
      "PRINT \"\xC2\x9B"
      "31m\xE2\x80\xAEwrold\x1B]0;x\x07\"",
      16, 5);
  screen.Source = "\x1B]0;pwn\x07P.BAS";
  const Text drawn = DrawFinding(screen, CodePage(), {80, 24});
  EXPECT_EQ(drawn.substr(0, drawn.find("i/space")),
            "\x1b[H\x1b[J\x1b[1m\\033]0;pwn\\007P.BAS:2\x1b[0m\r\n\r\n"
            "     2 PRINT \".31m.\x1b[7mwrold\x1b[0m.]0;x.\"\r\n\r\n");
}

TEST(FixScreen, ALongLineIsShownAroundTheWordInANarrowTerminal) {
  const std::string line = "X = 1: Y = 2: Z = 3: PRINT \"hello world text wrold goodbye\"";
  const Text drawn = DrawFinding(ScreenFor(line, line.find("wrold") + 1, 5), Cp437(), {30, 24});
  EXPECT_NE(drawn.find("\r\n     2 < text \x1b[7mwrold\x1b[0m goodbye\"\r\n"), std::string::npos)
      << drawn;
  const std::string early = "PRINT \"wrold hello world text program goodbye hello\"";
  const Text cut = DrawFinding(ScreenFor(early, 8, 5), Cp437(), {30, 24});
  EXPECT_NE(cut.find("\r\n     2 PRINT \"\x1b[7mwrold\x1b[0m hello wor>\r\n"), std::string::npos)
      << cut;
}

TEST(FixScreen, WhatIsTypedFollowsTheQuestion) {
  FindingScreen screen = ScreenFor("PRINT \"wrold\"", 8, 5);
  screen.Typing = true;
  screen.Question = "Replace wrold with: ";
  screen.Typed = "wor";
  screen.Message = "a quote would end the literal";
  const Text drawn = DrawFinding(screen, Cp437(), {80, 24});
  EXPECT_TRUE(drawn.ends_with("a quote would end the literal\r\nReplace wrold with: wor")) << drawn;
}

}  // namespace
}  // namespace quorvane
