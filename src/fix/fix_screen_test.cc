#include "fix/fix_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The visible lines of a screen, escape sequences left out, each as many
// characters as it shows.
std::vector<std::size_t> VisibleLines(const std::string& drawn) {
  std::vector<std::size_t> lines(1, 0);
  for (std::size_t at = 0; at < drawn.size(); ++at) {
    if (drawn[at] == '\x1b') {
      ++at;
      while (at + 1 < drawn.size() && !(drawn[at + 1] >= 0x40 && drawn[at + 1] <= 0x7E)) ++at;
      ++at;
    } else if (drawn[at] == '\n') {
      lines.push_back(0);
    } else if (drawn[at] != '\r' && (static_cast<unsigned char>(drawn[at]) & 0xC0) != 0x80) {
      ++lines.back();
    }
  }
  return lines;
}

// A small terminal keeps the source, the line, the word and the question,
// each in a row of its own that fits, and gives up the key help's long
// form first, then the blank rows and the lines around, then the rest.
TEST(FixScreen, ASmallTerminalKeepsTheSourceTheLineAndTheWord) {
  struct Case {
    TerminalSize Size;
    bool FullKeys;
    bool ShortKeys;
    bool Context;
  };
  const Case cases[] = {
      {{80, 24}, true, false, true}, {{40, 24}, true, false, true},  {{40, 12}, false, true, true},
      {{40, 7}, false, true, false}, {{12, 8}, false, false, false}, {{8, 4}, false, false, false},
  };
  for (const Case& test : cases) {
    FindingScreen screen = ScreenFor("PRINT \"hello wrold\"", 14, 5);
    screen.Source = "SST.BAS";
    screen.Line = 77;
    screen.Before = "X = 1";
    screen.HasBefore = true;
    screen.Suggestions = {"world", "wold", "would", "worlds", "wild", "word", "old"};
    const Text drawn = DrawFinding(screen, Cp437(), test.Size);
    const std::string what =
        std::to_string(test.Size.Columns) + "x" + std::to_string(test.Size.Rows) + ":\n" + drawn;
    const std::vector<std::size_t> lines = VisibleLines(drawn);
    EXPECT_LE(lines.size(), test.Size.Rows) << what;
    for (const std::size_t line : lines) EXPECT_LE(line, test.Size.Columns) << what;
    EXPECT_NE(drawn.find(test.Size.Columns >= 10 ? "SST.BAS:77" : "<.BAS:77"), std::string::npos)
        << what;
    EXPECT_NE(drawn.find("\x1b[7mwrold\x1b[0m"), std::string::npos) << what;
    EXPECT_TRUE(drawn.ends_with("? ")) << what;
    EXPECT_EQ(drawn.find("I ignore all") != std::string::npos, test.FullKeys) << what;
    EXPECT_EQ(drawn.find("i/I ignore") != std::string::npos, test.ShortKeys) << what;
    EXPECT_EQ(drawn.find("X = 1") != std::string::npos, test.Context) << what;
  }
}

}  // namespace
}  // namespace quorvane
