// The roles filter end to end: literals the code plays, draws, compares,
// searches or opens are no prose, each case with a real typo beside what
// the filter takes out, and the findings with the filter off.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

struct RoleCase {
  const char* What;
  const char* Source;
  const char* Out;     // with every filter on
  const char* AllOut;  // with --all-words=roles
};

// A map of eight rows of one length in an array, and a row of text of that
// length among them.
const char* const kGrid =
    "Maze$(1) = \"#LLtt  #\"\r\nMaze$(2) = \"# rr# ##\"\r\nMaze$(3) = \"#  LL###\"\r\n"
    "Maze$(4) = \"###  tt#\"\r\nMaze$(5) = \"# ## ###\"\r\nMaze$(6) = \"#rrr   #\"\r\n"
    "Maze$(7) = \"#   ####\"\r\nMaze$(8) = \"########\"\r\nMaze$(9) = \"#  tt  #\"\r\n"
    "Maze$(10) = \"big wrld\"\r\n";

// The test dictionary knows hello, world(s), text(s), program(s) and a few
// more; wrold, Helo and big are typos of it.
const RoleCase kCases[] = {
    {"PLAY's music", "PLAY \"t120 o3 l8 cdefgab\"\r\nPRINT \"Helo\"\r\n", "P.BAS:2:8: Helo\n",
     "P.BAS:1:18: cdefgab\nP.BAS:2:8: Helo\n"},
    {"DRAW's drawing through a variable, which holds prose too",
     "d$ = \"C4 TA45 ruld\"\r\nDRAW d$\r\nd$ = \"hello wrold\"\r\n", "P.BAS:3:13: wrold\n",
     "P.BAS:1:15: ruld\nP.BAS:3:13: wrold\n"},
    {"music in DATA of a program that plays",
     "DATA \"O3MLB-4.MNB-4O4\", \"hello wrold\", \"cdefgab\"\r\nREAD x$: PLAY x$\r\n",
     "P.BAS:1:32: wrold\n", "P.BAS:1:15: MNB\nP.BAS:1:32: wrold\nP.BAS:1:41: cdefgab\n"},
    {"but not in one that does not", "DATA \"O3MLB-4.MNB-4O4\", \"hello wrold\", \"cdefgab\"\r\n",
     "P.BAS:1:15: MNB\nP.BAS:1:32: wrold\nP.BAS:1:41: cdefgab\n",
     "P.BAS:1:15: MNB\nP.BAS:1:32: wrold\nP.BAS:1:41: cdefgab\n"},
    {"compared with = and <>, a text with a blank still prose",
     "IF A$ = \"NAV\" THEN PRINT \"Helo\"\r\nIF A$ <> \"Recieve Fille\" THEN X = 1\r\n",
     "P.BAS:1:27: Helo\nP.BAS:2:11: Recieve\nP.BAS:2:19: Fille\n",
     "P.BAS:1:10: NAV\nP.BAS:1:27: Helo\nP.BAS:2:11: Recieve\nP.BAS:2:19: Fille\n"},
    {"CASE", "SELECT CASE k$\r\nCASE \"GETDIR\", \"FLUS\": PRINT \"wrold\"\r\nEND SELECT\r\n",
     "P.BAS:2:31: wrold\n", "P.BAS:2:17: FLUS\nP.BAS:2:31: wrold\n"},
    {"INSTR", "IF INSTR(\"KQkq\", c$) THEN PRINT \"hello wrold\"\r\n", "P.BAS:1:40: wrold\n",
     "P.BAS:1:12: Qkq\nP.BAS:1:40: wrold\n"},
    {"a variable MID$ takes pieces of",
     "t$ = \"QWERTYUIOP\"\r\nk$ = MID$(t$, i, 1): PRINT \"Helo\"\r\n", "P.BAS:2:29: Helo\n",
     "P.BAS:1:7: QWERTYUIOP\nP.BAS:2:29: Helo\n"},
    {"the file statements and functions, and a stem joined to an extension",
     "OPEN \"GAMEDATX\" FOR INPUT AS #1\r\nKILL \"sprts\"\r\nh& = "
     "_LOADIMAGE(\"sprts/hero.png\")\r\n"
     "f$ = \"lvldat\" + STR$(n) + \".dat\"\r\nPRINT \"Helo\"\r\n",
     "P.BAS:5:8: Helo\n",
     "P.BAS:1:7: GAMEDATX\nP.BAS:2:7: sprts\nP.BAS:4:7: lvldat\nP.BAS:5:8: Helo\n"},
    {"a prompt is prose, the same text compared is not",
     "PRINT \"HELLO NOO\"\r\nIF A$ = \"NOO\" THEN END\r\n", "P.BAS:1:14: NOO\n",
     "P.BAS:1:14: NOO\nP.BAS:2:10: NOO\n"},
    {"a variable compared with a literal",
     "Move$ = \"BKTAB\"\r\nIF Move$ = \"RET\" THEN PRINT \"Helo\"\r\n", "P.BAS:2:30: Helo\n",
     "P.BAS:1:10: BKTAB\nP.BAS:2:13: RET\nP.BAS:2:30: Helo\n"},
    {"a parameter of the program's SUB that opens a file",
     "SUB LoadSfx (f$)\r\nh& = _SNDOPEN(\"assets/\" + f$ + \".ogg\")\r\nEND SUB\r\n"
     "LoadSfx \"tractorbeam\"\r\nLoadSfx \"big wrold\"\r\n",
     "P.BAS:5:10: big\nP.BAS:5:14: wrold\n",
     "P.BAS:2:16: assets\nP.BAS:4:10: tractorbeam\nP.BAS:5:10: big\nP.BAS:5:14: wrold\n"},
    {"the rows of a map kept in an array, but not padded text in one", kGrid,
     "P.BAS:10:14: big\nP.BAS:10:18: wrld\n",
     "P.BAS:1:15: Ltt\nP.BAS:10:14: big\nP.BAS:10:18: wrld\n"},
    {"QB64's names without their underscore", "h& = LoadImage(\"sprts\")\r\nPRINT \"Helo\"\r\n",
     "P.BAS:2:8: Helo\n", "P.BAS:1:17: sprts\nP.BAS:2:8: Helo\n"},
};

TEST(CheckRoles, LiteralsTheCodeUsesAreNoProse) {
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  for (const RoleCase& c : kCases) {
    ScratchDir dir;
    dir.Write("P.BAS", c.Source);
    RunResult run = RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "P.BAS"});
    EXPECT_EQ(run.Out, c.Out) << c.What;
    run = RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "--all-words=roles", "P.BAS"});
    EXPECT_EQ(run.Out, c.AllOut) << c.What;
  }
}

// A line of more literals than the check takes at a time is read in
// batches of them: a literal far into it is compared or joined to an
// extension as in a short line, and a variable it opens is known to the
// lines after it.
TEST(CheckRoles, ALineOfManyLiteralsIsReadAsAShortOne) {
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  std::string line = "PRINT \"hello\"";
  for (int i = 0; i < 3000; ++i) line += "; \"hello\"";
  const std::string tail =
      ": IF A$ = \"NAV\" THEN PRINT \"Helo\": f$ = \"lvldat\" + \".dat\": OPEN g$ FOR INPUT AS #1";
  const std::string at = std::to_string(line.size() + tail.find("NAV") + 1);
  const std::string helo = std::to_string(line.size() + tail.find("Helo") + 1);
  const std::string lvldat = std::to_string(line.size() + tail.find("lvldat") + 1);
  ScratchDir dir;
  dir.Write("P.BAS", line + tail + "\r\ng$ = \"GAMEDATX\"\r\n");
  RunResult run = RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "P.BAS"});
  EXPECT_EQ(run.Out, "P.BAS:1:" + helo + ": Helo\n");
  run = RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "--all-words=roles", "P.BAS"});
  EXPECT_EQ(run.Out, "P.BAS:1:" + at + ": NAV\nP.BAS:1:" + helo + ": Helo\nP.BAS:1:" + lvldat +
                         ": lvldat\nP.BAS:2:7: GAMEDATX\n");
}

}  // namespace
}  // namespace quorvane::testing
