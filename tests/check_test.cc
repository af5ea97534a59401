// The spell check end to end: the built binary on real files, checked with
// the project's own small dictionary (tests/dictionary), so that the
// findings are exact.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

// Runs with DICPATH naming the test dictionary's folder.
RunResult Check(const ScratchDir& dir, std::vector<std::string> args, const std::string& dicpath = kDictionaryDir) {
  setenv("DICPATH", dicpath.c_str(), 1);
  args.insert(args.begin(), "--check");
  return RunQuorvane(dir.path(), args);
}

struct CheckCase {
  const char* what;
  std::map<std::string, std::string> files;
  std::vector<std::string> args;  // after --check --lang=qv_TEST
  std::string out;
  int status;
};

// The test dictionary knows: hello, world(s), text(s), program(s), goodbye,
// don't, it's, Grüße, café, Quorvane.
const CheckCase kCases[] = {
    {"CR LF lines",
     {{"P.BAS", "PRINT \"Hello wrold\"\r\nPRINT \"goodbye\"\r\nPRINT \"Helo\"\r\n"}}, {"P.BAS"},
     "P.BAS:1:14: wrold\nP.BAS:3:8: Helo\n", 1},
    {"LF lines",
     {{"P.BAS", "PRINT \"Hello wrold\"\nPRINT \"goodbye\"\nPRINT \"Helo\"\n"}}, {"P.BAS"},
     "P.BAS:1:14: wrold\nP.BAS:3:8: Helo\n", 1},
    {"CR lines", {{"P.BAS", "X = 1\rPRINT \"wrold\"\r"}}, {"P.BAS"}, "P.BAS:2:8: wrold\n", 1},
    {"a word on the second line of a continued line",
     {{"P.BAS", "PRINT \"Hello \" + _\r\n  \"wrold\" ' commnet\r\nPRINT \"Helo\"\r\n"}}, {"P.BAS"},
     "P.BAS:2:4: wrold\nP.BAS:3:8: Helo\n", 1},
    {"and its comment with /C",
     {{"P.BAS", "PRINT \"Hello \" + _\r\n  \"wrold\" ' commnet\r\n"}}, {"/C", "P.BAS"},
     "P.BAS:2:4: wrold\nP.BAS:2:13: commnet\n", 1},
    {"a continuation mark parts words; an empty line adds nothing (the DOS reading)",
     {{"P.BAS", "' hello commnet_\r\n\r\nwrold\r\n"}}, {"/C", "--syntax=dos", "P.BAS"},
     "P.BAS:1:9: commnet\nP.BAS:3:1: wrold\n", 1},
    {"CP437 text, words in UTF-8",
     {{"P.BAS", "PRINT \"Gr\x81\xE1" "e caf\x82 Gr\x81sse\"\r\n"}}, {"P.BAS"},
     "P.BAS:1:19: Gr\xC3\xBCsse\n", 1},
    {"UTF-8 text, byte columns",
     {{"P.BAS", "PRINT \"Gr\xC3\xBC\xC3\x9F" "e caf\xC3\xA9 Gr\xC3\xBCsse\"\r\n"}}, {"P.BAS"},
     "P.BAS:1:22: Gr\xC3\xBCsse\n", 1},
    {"0xD5 parts words in CP437", {{"P.BAS", "PRINT \"hello\xD5world\"\r\n"}}, {"P.BAS"}, "", 0},
    {"and is a letter in CP850", {{"P.BAS", "PRINT \"hello\xD5world\"\r\n"}},
     {"--encoding=CP850", "P.BAS"}, "P.BAS:1:8: hello\xC4\xB1world\n", 1},
    {"names, numbers and code are not checked",
     {{"P.BAS", "Mispeled = 1: PRINT \"A$ NAME$ cnt% x1 2nd abc_def TOTAL# lng& SCORE!X\"; Wrold\r\n"}},
     {"P.BAS"}, "", 0},
    {"a word before \"!\" or after a suffix is checked",
     {{"P.BAS", "PRINT \"Helo! #wrold\"\r\n"}}, {"P.BAS"}, "P.BAS:1:8: Helo\nP.BAS:1:15: wrold\n", 1},
    {"letter case is Hunspell's", {{"P.BAS", "PRINT \"HELLO Hello QUORVANE Quorvane quorvane\"\r\n"}},
     {"P.BAS"}, "P.BAS:1:38: quorvane\n", 1},
    {"comments only with /C", {{"P.BAS", "PRINT \"hello\" ' wrold\r\nREM wrold\r\n"}}, {"P.BAS"}, "", 0},
    {"read as the DOS rules say, REM in a longer word is the marker, and the text is the scanner's",
     {{"P.BAS", "PRINT \"hello\" ' wrold\r\nREM wrold\r\nREMARK hello\r\nPREMIUM = 1: PRINT \"wrold\"\r\n"}},
     {"/c", "--all-words", "--syntax=dos", "P.BAS"},
     "P.BAS:1:17: wrold\nP.BAS:2:5: wrold\nP.BAS:4:14: PRINT\nP.BAS:4:21: wrold\n", 1},
    {"the source as opened on disk", {{"prog.bas", "PRINT \"wrold\"\r\n"}}, {"PROG"},
     "prog.bas:1:8: wrold\n", 1},
    {"a word list", {{"P.BAS", "PRINT \"wrold Helo\"\r\n"}, {"words.txt", "wrold\n"}},
     {"--words=words.txt", "P.BAS"}, "P.BAS:1:14: Helo\n", 1},
    {"--list over several sources",
     {{"A.BAS", "PRINT \"wrold Helo wrold\"\r\n"}, {"B.BAS", "PRINT \"Helo wrold zzq\"\r\n"}},
     {"--list", "A.BAS", "B.BAS"}, "3 wrold\n2 Helo\n1 zzq\n", 1},
    {"a clean source", {{"P.BAS", "PRINT \"Hello, world! It's a program.\"\r\n"}}, {"P.BAS"}, "", 0},
    {"a source that cannot be opened, the others still checked",
     {{"P.BAS", "PRINT \"wrold\"\r\n"}}, {"NONE.BAS", "P.BAS"}, "P.BAS:1:8: wrold\n", 2},
};

TEST(Check, FindingsOfSources) {
  for (const CheckCase& c : kCases) {
    ScratchDir dir;
    for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
    const auto before = dir.Snapshot();
    std::vector<std::string> args = {"--lang=qv_TEST"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = Check(dir, args);
    EXPECT_EQ(run.out, c.out) << c.what;
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.empty(), c.status != 2) << c.what << ": " << run.err;
    EXPECT_EQ(dir.Snapshot(), before) << c.what << ": a check writes no file";
  }
}

TEST(Check, FailuresAreWordedOnStandardError) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("bad.txt", "na\xEFve\n");
  dir.Write("q.bas", "");
  dir.Write("Q.bas", "");
  RunResult run = Check(dir, {"--lang=xx_XX", "P.BAS"}, "/nowhere");
  EXPECT_EQ(run.err,
            "quorvane: no dictionary for xx_XX (looked in /nowhere, /usr/share/hunspell, "
            "/usr/share/myspell, /usr/share/myspell/dicts)\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");

  const std::pair<std::vector<std::string>, std::string> failures[] = {
      {{"--encoding=NOSUCH", "P.BAS"}, "quorvane: unknown encoding NOSUCH\n"},
      {{"--encoding=UTF-16", "P.BAS"},
       "quorvane: encoding UTF-16 is not a code page of one byte a character\n"},
      {{"--words=none.txt", "P.BAS"}, "quorvane: cannot open none.txt: No such file or directory\n"},
      {{"--words=.", "P.BAS"}, "quorvane: cannot open .: Is a directory\n"},
      {{"--words=bad.txt", "P.BAS"}, "quorvane: cannot use bad.txt: it is not UTF-8 text\n"},
      {{"NONE"}, "quorvane: cannot open NONE.BAS: No such file or directory\n"},
      {{"/C", "q.bas"}, "quorvane: cannot open Q.BAS: several files match ignoring case: Q.bas, q.bas\n"},
      {{"--list", "/C"}, "quorvane: option '--check' needs a source name\nTry 'quorvane --help'.\n"},
      {{"-o", "x.txt", "P.BAS"},
       "quorvane: option '--output' cannot be used with '--check'\nTry 'quorvane --help'.\n"},
      {{"-"}, "quorvane: option '--check' reads no source from standard input\nTry 'quorvane --help'.\n"},
      {{"--files-from=none.txt"}, "quorvane: cannot open none.txt: No such file or directory\n"},
  };
  for (const auto& [args, err] : failures) {
    std::vector<std::string> all = {"--lang=qv_TEST"};
    all.insert(all.end(), args.begin(), args.end());
    run = Check(dir, all);
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.status, 2) << err;
  }
}

TEST(Check, FindingsThatCannotBeWrittenAreAFailure) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  const RunResult run = RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "P.BAS"}, ClosedOutput());
  EXPECT_EQ(run.err, "quorvane: cannot write the findings: Bad file descriptor\n");
  EXPECT_EQ(run.status, 2);
}

TEST(Check, ManyFindingsComeOutWholeAndInOrder) {
  ScratchDir dir;
  std::string source;
  std::string findings;
  for (int line = 1; line <= 60000; ++line) {  // more than a megabyte of findings
    source += "PRINT \"wrold\"\r\n";
    findings += "P.BAS:" + std::to_string(line) + ":8: wrold\n";
  }
  dir.Write("P.BAS", source);
  const RunResult run = Check(dir, {"--lang=qv_TEST", "P.BAS"});
  EXPECT_TRUE(run.out == findings) << run.out.size() << " bytes against " << findings.size();
  EXPECT_EQ(run.status, 1);
}

TEST(Check, SuggestsAtMostThreeWords) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Helo wrlds\"\r\n");
  RunResult run = Check(dir, {"--lang=qv_TEST", "--suggest", "P.BAS"});
  // The keywords the check accepts are the dictionary's words too.
  EXPECT_EQ(run.out, "P.BAS:1:8: Helo (Hello, Shell)\nP.BAS:1:13: wrlds (worlds)\n");
  run = Check(dir, {"--lang=qv_TEST", "--suggest", "--list", "P.BAS"});
  EXPECT_EQ(run.out, "1 Helo (Hello, Shell)\n1 wrlds (worlds)\n");
}

TEST(Check, AListServesAsTheWordList) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold Helo wrold\"\r\n");
  const RunResult listed = Check(dir, {"--lang=qv_TEST", "--list", "P.BAS"});
  dir.Write("words.txt", listed.out);
  const RunResult run = Check(dir, {"--lang=qv_TEST", "--words=words.txt", "P.BAS"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Check, WithTheSystemDictionary) {
  if (ReadFile("/usr/share/hunspell/en_US.aff").empty()) {
    GTEST_SKIP() << "no en_US dictionary installed";
  }
  ScratchDir dir;
  dir.Write("P.BAS", "10 PRINT \"Teh quick brown fox doesn't jump\" ' a GOSUB\r\n");
  const RunResult run = Check(dir, {"/C", "P.BAS"}, "");
  EXPECT_EQ(run.out, "P.BAS:1:11: Teh\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace quorvane::testing
