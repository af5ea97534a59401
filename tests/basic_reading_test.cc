// The BASIC reading of comments end to end: extraction with --syntax=basic
// and the check, which reads so unless --syntax=dos, on the same sources;
// extraction without the option keeps the DOS rules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

struct ReadingCase {
  const char* What;
  std::string Source;   // P.BAS, the check's test dictionary knowing hello and world
  std::string Dos;      // the extract with /C, as the DOS rules make it
  std::string Basic;    // with --syntax=basic
  std::string Checked;  // the check's findings with /C
};

const ReadingCase kCases[] = {
    {"REM as a statement: at the start, after its number, after : and THEN",
     "REM wrold\r\n10 REM hello\r\nX = 1: REM wrold\r\nIF X THEN REM helo\r\n",
     "1: REM wrold\r\n2: REM hello\r\n3: REM wrold\r\n4: REM helo\r\n",
     "1: REM wrold\r\n2: REM hello\r\n3: REM wrold\r\n4: REM helo\r\n",
     "P.BAS:1:5: wrold\nP.BAS:3:12: wrold\nP.BAS:4:15: helo\n"},
    {"REM inside a name is code",
     "If regionx + remind = 1 THEN PRINT \"wrold\"\r\nincrement = 2: PRINT \"helo\"\r\n",
     "1: remind = 1 THEN PRINT \"wrold\"\r\n2: rement = 2: PRINT \"helo\"\r\n",
     "1: \"wrold\"\r\n2: \"helo\"\r\n", "P.BAS:1:37: wrold\nP.BAS:2:23: helo\n"},
    {"a name that starts with REM: a comment in a numbered line, a name elsewhere",
     "511 REMEMBER THE WROLD\r\nRemoveWall 1: PRINT \"helo\"\r\n",
     "1: REMEMBER THE WROLD\r\n2: RemoveWall 1: PRINT \"helo\"\r\n",
     "1: REMEMBER THE WROLD\r\n2: \"helo\"\r\n",
     "P.BAS:1:14: THE\nP.BAS:1:18: WROLD\nP.BAS:2:22: helo\n"},
    {"an apostrophe inside a REM comment is comment text", "480 REM HELO'S WROLD\r\n",
     "1: 'S WROLD\r\n", "1: REM HELO'S WROLD\r\n", "P.BAS:1:9: HELO'S\nP.BAS:1:16: WROLD\n"},
    {"a _ ending a comment does not continue it",
     "PRINT \"hello\" ' see belw_\r\nPRINT \"wrold\"\r\n",
     "1: \"hello\"\r\n1: ' see belw_PRINT \"wrold\"\r\n",
     "1: \"hello\"\r\n1: ' see belw_\r\n2: \"wrold\"\r\n",
     "P.BAS:1:17: see\nP.BAS:1:21: belw\nP.BAS:2:8: wrold\n"},
    {"and a _ ending code does, in CR LF and LF files alike",
     "PRINT \"helo\" + _\n  \"wrold\" ' hello\n", "1: \"helo\"\r\n1: \"wrold\"\r\n1: ' hello\r\n",
     "1: \"helo\"\r\n1: \"wrold\"\r\n1: ' hello\r\n", "P.BAS:1:8: helo\nP.BAS:2:4: wrold\n"},
    {"byte 26 ends the data as DOS reads it, and is a character of its line to BASIC",
     "PRINT \"helo\" ' a\x1a wrold\r\nPRINT \"wrold\"\r\n", "1: \"helo\"\r\n1: ' a\r\n",
     "1: \"helo\"\r\n1: ' a\x1a wrold\r\n2: \"wrold\"\r\n",
     "P.BAS:1:8: helo\nP.BAS:1:19: wrold\nP.BAS:2:8: wrold\n"},
};

TEST(BasicReading, ExtractionAndTheCheck) {
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  for (const ReadingCase& c : kCases) {
    ScratchDir dir;
    dir.Write("P.BAS", c.Source);
    EXPECT_EQ(RunQuorvane(dir.path(), {"-q", "-o", "-", "P.BAS", "/C"}).Out, c.Dos) << c.What;
    EXPECT_EQ(RunQuorvane(dir.path(), {"-q", "--syntax=dos", "-o", "-", "P.BAS", "/C"}).Out, c.Dos)
        << c.What;
    EXPECT_EQ(RunQuorvane(dir.path(), {"-q", "--syntax=basic", "-o", "-", "P.BAS", "/C"}).Out,
              c.Basic)
        << c.What;
    const RunResult check = RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "/C", "P.BAS"});
    EXPECT_EQ(check.Out, c.Checked) << c.What;
  }
}

// The DOS reading warns of the data a byte 26 leaves unread, naming its
// line; a file that merely ends in Ctrl-Z, as DOS saved them, is no news.
// The BASIC reading reads on and says nothing of it.
TEST(BasicReading, DataLeftUnreadAfterByte26IsWarnedOf) {
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  const std::string kWarning =
      ": byte 26 (Ctrl-Z) ends the data, as DOS reads it; what follows it is not read "
      "(--syntax=basic reads on)\n";
  const std::pair<std::string, std::string> cases[] = {
      {"PRINT \"a\"\r\n\x1a", ""},
      {"PRINT \"a\"\r\n\x1a\r\n", ""},
      {"PRINT \"a\"\x1a \t\x1a\n\r\x1a", ""},
      {"PRINT \"a\"\r\n\x1a.", "quorvane: warning: P.BAS:2" + kWarning},
      {"PRINT \"a\"\r\n' x\x1a\r\nPRINT \"b\"\r\n", "quorvane: warning: P.BAS:2" + kWarning},
      {"\x1a\r\nPRINT \"b\"\n", "quorvane: warning: P.BAS:1" + kWarning},
      {"PRINT \"a\"\n\x1a" + std::string(300000, ' ') + "x",
       "quorvane: warning: P.BAS:2" + kWarning},
  };
  for (const auto& [source, warning] : cases) {
    ScratchDir dir;
    dir.Write("P.BAS", source);
    const RunResult dos = RunQuorvane(dir.path(), {"-q", "-o", "-", "P.BAS"});
    EXPECT_EQ(dos.Err, warning) << source.substr(0, 40);
    EXPECT_EQ(dos.Out, source[0] == 26 ? "" : "1: \"a\"\r\n") << source.substr(0, 40);
    const RunResult check =
        RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "--syntax=dos", "P.BAS"});
    EXPECT_EQ(check.Err, warning) << source.substr(0, 40);
    const RunResult basic = RunQuorvane(dir.path(), {"-q", "--syntax=basic", "-o", "-", "P.BAS"});
    EXPECT_EQ(basic.Err.find("byte 26"), std::string::npos) << source.substr(0, 40);
  }
}

TEST(BasicReading, AnUnknownSyntaxIsAUsageError) {
  ScratchDir dir;
  const RunResult run = RunQuorvane(dir.path(), {"--syntax=qbasic", "P.BAS"});
  EXPECT_EQ(
      run.Err,
      "quorvane: option '--syntax' takes basic or dos, not 'qbasic'\nTry 'quorvane --help'.\n");
  EXPECT_EQ(run.Status, 2);
}

}  // namespace
}  // namespace quorvane::testing
