// The fix from a list of corrections end to end: the built binary on real
// files, with the project's own small dictionary, the sources' bytes
// compared after the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

using Snapshot = std::map<std::string, std::string>;

const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

// Runs --check --lang=qv_TEST --fix-from=fixes.txt with args after them.
RunResult Fix(const ScratchDir& dir, const std::vector<std::string>& args) {
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  std::vector<std::string> all = {"--check", "--lang=qv_TEST", "--fix-from=fixes.txt"};
  all.insert(all.end(), args.begin(), args.end());
  return RunQuorvane(dir.path(), all);
}

struct FixCase {
  const char* What;
  std::string Source;  // P.BAS
  std::string List;    // fixes.txt
  std::vector<std::string> Args;
  std::string Out;
  std::string Fixed;  // P.BAS afterwards
  std::string Err;
  int Status;
};

// The test dictionary knows: hello, world(s), text(s), program(s), goodbye,
// don't, it's, Grüße, café, Quorvane.
const FixCase kCases[] = {
    {"case patterns, CR LF lines",
     "PRINT \"Helo HELO helo wrold\"\r\n",
     "helo->hello\nwrold world\n",
     {},
     "P.BAS:1:8: Helo -> Hello\nP.BAS:1:13: HELO -> HELLO\nP.BAS:1:18: helo -> hello\n"
     "P.BAS:1:23: wrold -> world\n",
     "PRINT \"Hello HELLO hello world\"\r\n",
     "",
     0},
    {"LF lines",
     "X = 1\nPRINT \"wrold\"\n",
     "wrold->world\n",
     {},
     "P.BAS:2:8: wrold -> world\n",
     "X = 1\nPRINT \"world\"\n",
     "",
     0},
    {"a word on the second line of a continued line",
     "PRINT \"hello \" + _\r\n  \"wrold\"\r\n",
     "wrold->world\n",
     {},
     "P.BAS:2:4: wrold -> world\n",
     "PRINT \"hello \" + _\r\n  \"world\"\r\n",
     "",
     0},
    {"a variable of that name is code",
     "wrold = 1: PRINT \"wrold\"; wrold\r\n",
     "wrold->world\n",
     {},
     "P.BAS:1:19: wrold -> world\n",
     "wrold = 1: PRINT \"world\"; wrold\r\n",
     "",
     0},
    {"comments only with /C",
     "PRINT \"hello\" ' wrold\r\n",
     "wrold->world\n",
     {},
     "",
     "PRINT \"hello\" ' wrold\r\n",
     "",
     0},
    {"with /C",
     "PRINT \"hello\" ' wrold\r\nREM wrold\r\n",
     "wrold->world\n",
     {"/C"},
     "P.BAS:1:17: wrold -> world\nP.BAS:2:5: wrold -> world\n",
     "PRINT \"hello\" ' world\r\nREM world\r\n",
     "",
     0},
    {"a word the dictionary knows",
     "PRINT \"hello world\"\r\n",
     "hello->hullo\n",
     {},
     "P.BAS:1:8: hello -> hullo\n",
     "PRINT \"hullo world\"\r\n",
     "",
     0},
    {"a word already right", "PRINT \"THE\"\r\n", "the THE\n", {}, "", "PRINT \"THE\"\r\n", "", 0},
    {"a correction with a comma is not applied, and is reported with its words: a reason after the "
     "last "
     "comma left out",
     "PRINT \"wrold\"\r\n",
     "# codespell's form\nwrold->world, a reason\n",
     {},
     "P.BAS:1:8: wrold (world)\n",
     "PRINT \"wrold\"\r\n",
     "",
     1},
    {"a last comma, and several words",
     "PRINT \"teh ang hello\"\r\n",
     "teh->the,\nang->and, ant, any,\nhello->hullo,\n",
     {},
     "P.BAS:1:8: teh (the)\nP.BAS:1:12: ang (and, ant, any)\nP.BAS:1:16: hello (hullo)\n",
     "PRINT \"teh ang hello\"\r\n",
     "",
     1},
    {"a right word may hold blanks",
     "PRINT \"eachother\"\r\n",
     "eachother->each other\n",
     {},
     "P.BAS:1:8: eachother -> each other\n",
     "PRINT \"each other\"\r\n",
     "",
     0},
    {"a line with two arrows is refused with its number",
     "PRINT \"teh\"\r\n",
     "# list\nteh->b->c\n",
     {},
     "",
     "PRINT \"teh\"\r\n",
     "quorvane: cannot use fixes.txt: line 2 holds more than one '->'\n",
     2},
    {"the findings the list does not correct",
     "PRINT \"wrold zzzx\"\r\n",
     "wrold->world\n",
     {},
     "P.BAS:1:14: zzzx\nP.BAS:1:8: wrold -> world\n",
     "PRINT \"world zzzx\"\r\n",
     "",
     1},
    {"every byte but the words stays; byte 26 is a character of its line",
     "PRINT \"wrold\"  \r\nX\nY\r\x1A\"wrold\"\r\n",
     "wrold->world\n",
     {},
     "P.BAS:1:8: wrold -> world\nP.BAS:3:3: wrold -> world\n",
     "PRINT \"world\"  \r\nX\nY\r\x1A\"world\"\r\n",
     "quorvane: warning: P.BAS mixes line ends: 1 lone LF byte was read as line data\n",
     0},
    {"byte 26 ends the data of the DOS reading",
     "PRINT \"wrold\"\r\n\x1A\"wrold\"\r\n",
     "wrold->world\n",
     {"--syntax=dos"},
     "P.BAS:1:8: wrold -> world\n",
     "PRINT \"world\"\r\n\x1A\"wrold\"\r\n",
     "quorvane: warning: P.BAS:2: byte 26 (Ctrl-Z) ends the data, as DOS reads it; what follows "
     "it is not read (--syntax=basic reads on)\n",
     0},
    {"a quote in a literal",
     "PRINT \"wrold\" ' wrold\r\n",
     "wrold wo\"rld\n",
     {"/C"},
     "P.BAS:1:17: wrold -> wo\"rld\n",
     "PRINT \"wrold\" ' wo\"rld\r\n",
     "quorvane: P.BAS:1:8: cannot change wrold to wo\"rld: a quote would end the literal\n",
     1},
    {"an apostrophe in a literal left open",
     "PRINT \"hello wrold\r\n",
     "wrold->it's\n",
     {},
     "",
     "PRINT \"hello wrold\r\n",
     "quorvane: P.BAS:1:14: cannot change wrold to it's: an apostrophe or REM would start a "
     "comment\n",
     1},
    {"REM there",
     "PRINT \"hello wrold\r\n",
     "wrold->premium\n",
     {},
     "",
     "PRINT \"hello wrold\r\n",
     "quorvane: P.BAS:1:14: cannot change wrold to premium: an apostrophe or REM would start a "
     "comment\n",
     1},
    {"but an apostrophe in a closed literal",
     "PRINT \"wrold\" ' x\r\n",
     "wrold->it's\n",
     {},
     "P.BAS:1:8: wrold -> it's\n",
     "PRINT \"it's\" ' x\r\n",
     "",
     0},
    {"a control character in the list is refused with its line: a line end",
     "PRINT \"wrold\"\r\n",
     "wrold->wo\rrld\n",
     {},
     "",
     "PRINT \"wrold\"\r\n",
     "quorvane: cannot use fixes.txt: line 1 holds a control character\n",
     2},
    {"byte 26",
     "PRINT \"wrold\"\r\n",
     "wrold->wo\x1Arld\n",
     {},
     "",
     "PRINT \"wrold\"\r\n",
     "quorvane: cannot use fixes.txt: line 1 holds a control character\n",
     2},
    {"an escape",
     "PRINT \"teh\"\r\n",
     "# ok\n\nteh->t\x1B[2Jh\n",
     {},
     "",
     "PRINT \"teh\"\r\n",
     "quorvane: cannot use fixes.txt: line 3 holds a control character\n",
     2},
    {"a CP437 source gets CP437",
     "PRINT \"wrold caf\x82\"\r\n",
     "wrold->w\xC3\xB6rld\n",
     {},
     "P.BAS:1:8: wrold -> w\xC3\xB6rld\n",
     "PRINT \"w\x94rld caf\x82\"\r\n",
     "",
     0},
    {"a character CP437 has not",
     "PRINT \"wrold\"\r\n",
     "wrold->wo\xC5\x82"
     "d\n",
     {},
     "",
     "PRINT \"wrold\"\r\n",
     "quorvane: P.BAS:1:8: cannot change wrold to wo\xC5\x82"
     "d: '\xC5\x82' (U+0142) is not in CP437\n",
     1},
    {"in a REM comment, before an apostrophe that is comment text already",
     "10 REM HELLO WROLD'S TEXT\r\n",
     "WROLD'S->WORLD'S\n",
     {"/C"},
     "P.BAS:1:14: WROLD'S -> WORLD'S\n",
     "10 REM HELLO WORLD'S TEXT\r\n",
     "",
     0},
    {"but not one that brings an apostrophe before it",
     "10 REM HELLO WROLD WROLD'S TEXT\r\n",
     "WROLD->IT'S\nWROLD'S->WORLD'S\n",
     {"/C"},
     "P.BAS:1:20: WROLD'S -> WORLD'S\n",
     "10 REM HELLO WROLD WORLD'S TEXT\r\n",
     "quorvane: P.BAS:1:14: cannot change WROLD to IT'S: an apostrophe or REM would start a "
     "comment\n",
     1},
    {"a UTF-8 literal of a CP437 source gets UTF-8, and a CP437 one CP437",
     "PRINT \"caf\x82\"\r\nPRINT \"wrold caf\xC3\xA9\"; \"wrold caf\x82\"\r\n",
     "wrold->wo\xC5\x82"
     "d\n",
     {},
     "P.BAS:2:8: wrold -> wo\xC5\x82"
     "d\n",
     "PRINT \"caf\x82\"\r\nPRINT \"wo\xC5\x82"
     "d caf\xC3\xA9\"; \"wrold caf\x82\"\r\n",
     "quorvane: P.BAS:2:23: cannot change wrold to wo\xC5\x82"
     "d: '\xC5\x82' (U+0142) is not in CP437\n",
     1},
    {"a UTF-8 source gets UTF-8",
     "PRINT \"wrold caf\xC3\xA9\"\r\n",
     "wrold->wo\xC5\x82"
     "d\n",
     {},
     "P.BAS:1:8: wrold -> wo\xC5\x82"
     "d\n",
     "PRINT \"wo\xC5\x82"
     "d caf\xC3\xA9\"\r\n",
     "",
     0},
};

TEST(Fix, CorrectionsFromAList) {
  for (const FixCase& c : kCases) {
    ScratchDir dir;
    dir.Write("P.BAS", c.Source);
    dir.Write("fixes.txt", c.List);
    std::vector<std::string> args = c.Args;
    args.push_back("P.BAS");
    const RunResult run = Fix(dir, args);
    EXPECT_EQ(run.Out, c.Out) << c.What;
    EXPECT_EQ(run.Err, c.Err) << c.What;
    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(dir.Read("P.BAS"), c.Fixed) << c.What;
  }
}

TEST(Fix, TheDiffChangesNothingAndPatchMakesTheSameBytes) {
  for (const FixCase& c : kCases) {
    ScratchDir dir;
    dir.Write("P.BAS", c.Source);
    dir.Write("fixes.txt", c.List);
    const Snapshot before = dir.Snapshot();
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--diff", "P.BAS"});
    const RunResult run = Fix(dir, args);
    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(dir.Snapshot(), before) << c.What;
    EXPECT_EQ(run.Out.empty(), c.Source == c.Fixed) << c.What;
    dir.Write("fix.diff", run.Out);
    const std::string patch = "patch -s -p0 < fix.diff";
    ASSERT_EQ(system(("cd '" + dir.path() + "' && " + patch).c_str()), 0) << c.What;
    EXPECT_EQ(dir.Read("P.BAS"), c.Fixed) << c.What;
  }
}

TEST(Fix, TheDiffIsInTheFormOfDiff) {
  ScratchDir dir;
  std::string source;
  for (int line = 1; line <= 12; ++line) source += "PRINT \"hello\"\n";
  source[7] = 'y';                                                           // line 1
  dir.Write("P.BAS", source.substr(0, source.size() - 1) + "X = \"helo\"");  // no LF at its end
  dir.Write("fixes.txt", "helo->hello\nyello->yellow\n");
  const struct timespec long_ago[2] = {{1000, 5}, {1000, 5}};
  utimensat(AT_FDCWD, (dir / "P.BAS").c_str(), long_ago, 0);
  const RunResult run = Fix(dir, {"--diff", "P.BAS"});
  EXPECT_EQ(run.Out,
            "--- P.BAS\t1970-01-01 00:16:40.000000005 +0000\n+++ P.BAS\t1970-01-01 "
            "00:16:40.000000005 +0000\n"
            "@@ -1,4 +1,4 @@\n-PRINT \"yello\"\n+PRINT \"yellow\"\n"
            " PRINT \"hello\"\n PRINT \"hello\"\n PRINT \"hello\"\n"
            "@@ -9,4 +9,4 @@\n PRINT \"hello\"\n PRINT \"hello\"\n PRINT \"hello\"\n"
            "-PRINT \"hello\"X = \"helo\"\n\\ No newline at end of file\n"
            "+PRINT \"hello\"X = \"hello\"\n\\ No newline at end of file\n");
}

// A name with blanks stands whole before the header's tab; one with a
// control character, or a quote first, is written in C's quotes, as GNU
// diff writes it, which patch reads back and a terminal cannot act on.
TEST(Fix, PatchTakesTheDiffOfANameWithBlanks) {
  const std::pair<std::string, std::string> names[] = {
      {"my prog.bas", "my prog.bas"},
      {"a\nb.bas", "\"a\\nb.bas\""},
      {"t\tab.bas", "\"t\\tab.bas\""},
      {"e\x1b[31mf\\g.bas", "\"e\\033[31mf\\\\g.bas\""},
      {"\"q\".bas", "\"\\\"q\\\".bas\""},
      {"b\xE2\x80\xAE"
       "d.bas",
       "\"b\\342\\200\\256d.bas\""},
  };
  for (const auto& [name, written] : names) {
    ScratchDir dir;
    dir.Write(name, "PRINT \"wrold\"\n");
    dir.Write("fixes.txt", "wrold->world\n");
    const RunResult run = Fix(dir, {"--diff", name});
    EXPECT_EQ(run.Out.rfind("--- " + written + "\t", 0), 0u) << run.Out;
    EXPECT_NE(run.Out.find("\n+++ " + written + "\t"), std::string::npos) << run.Out;
    dir.Write("fix.diff", run.Out);
    ASSERT_EQ(system(("cd '" + dir.path() + "' && patch -s -p0 < fix.diff").c_str()), 0) << name;
    EXPECT_EQ(dir.Read(name), "PRINT \"world\"\n") << name;
  }
}

TEST(Fix, TheOldSourceIsKeptAsBackupWithItsPermissions) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("fixes.txt", "wrold->world\n");
  chmod((dir / "P.BAS").c_str(), 0640);
  EXPECT_EQ(Fix(dir, {"P.BAS"}).Status, 0);
  EXPECT_EQ(dir.Read("P.BAS~"), "PRINT \"wrold\"\r\n");
  struct stat info {};
  stat((dir / "P.BAS").c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  dir.Write("Q.BAS", "PRINT \"wrold\"\r\n");
  EXPECT_EQ(Fix(dir, {"--no-backup", "Q.BAS"}).Status, 0);
  EXPECT_EQ(dir.Read("Q.BAS"), "PRINT \"world\"\r\n");
  EXPECT_FALSE(dir.Exists("Q.BAS~"));
}

TEST(Fix, AReadOnlySourceIsRefusedAndTheOthersAreFixed) {
  ScratchDir dir;
  dir.Write("A.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("B.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("fixes.txt", "wrold->world\n");
  chmod((dir / "A.BAS").c_str(), 0444);
  const RunResult run = Fix(dir, {"--no-backup", "A.BAS", "B.BAS"});
  EXPECT_EQ(run.Err, "quorvane: cannot fix A.BAS: it is read-only\n");
  EXPECT_EQ(run.Out, "B.BAS:1:8: wrold -> world\n");
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(dir.Read("A.BAS"), "PRINT \"wrold\"\r\n");
  EXPECT_EQ(dir.Read("B.BAS"), "PRINT \"world\"\r\n");
}

TEST(Fix, AnExtractIsLeftAndSaidToBeOlder) {
  ScratchDir dir;
  dir.Write("prog.bas", "PRINT \"wrold\"\r\n");
  dir.Write("PROG.SPL", "1: \"wrold\"\r\n");
  dir.Write("fixes.txt", "wrold->world\n");
  const RunResult run = Fix(dir, {"--no-backup", "prog"});
  EXPECT_EQ(run.Out, "prog.bas:1:8: wrold -> world\nPROG.SPL is now older than prog.bas\n");
  EXPECT_EQ(dir.Read("PROG.SPL"), "1: \"wrold\"\r\n");
}

TEST(Fix, AFindingIsNeverWrittenIntoTheSource) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold zzzx\"\r\n");
  dir.Write("fixes.txt", "wrold->world\n");
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  const RunResult run =
      RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "--fix-from=fixes.txt", "P.BAS"},
                  AppendedTo(dir / "P.BAS"));
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"wrold zzzx\"\r\n");
  EXPECT_FALSE(dir.Exists("P.BAS~"));
}

// A reader that goes away (quorvane ... | true) ends the fix as a filter
// ends, by SIGPIPE and with no word, and each source is its old bytes or
// its new: one whose uncorrected findings could not be written is left,
// and once the list of changes cannot be written no further source is.
TEST(Fix, AReaderGoneEndsTheRunAndEachSourceIsOldOrNew) {
  struct PipeCase {
    const char* What;
    std::vector<std::string> Args;
    Snapshot Changes;  // the files added or changed
  };
  const PipeCase cases[] = {
      {"a finding left, before any rewrite", {"A.BAS", "B.BAS"}, {}},
      {"the changes, after the first rewrite",
       {"B.BAS", "A.BAS"},
       {{"B.BAS", "file PRINT \"world\"\r\n"}, {"B.BAS~", "file PRINT \"wrold\"\r\n"}}},
      {"the diff", {"--diff", "B.BAS", "A.BAS"}, {}},
  };
  for (const PipeCase& c : cases) {
    ScratchDir dir;
    dir.Write("A.BAS", "PRINT \"wrold zzzx\"\r\n");
    dir.Write("B.BAS", "PRINT \"wrold\"\r\n");
    dir.Write("fixes.txt", "wrold->world\n");
    Snapshot expected = dir.Snapshot();
    for (const auto& [name, entry] : c.Changes) expected[name] = entry;
    setenv("DICPATH", kDictionaryDir.c_str(), 1);
    std::vector<std::string> args = {"--check", "--lang=qv_TEST", "--fix-from=fixes.txt"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const RunResult run = RunQuorvane(dir.path(), args, BrokenPipeOutput());
    EXPECT_EQ(run.Signal, SIGPIPE) << c.What;
    EXPECT_EQ(run.Err, "") << c.What;
    EXPECT_EQ(dir.Snapshot(), expected) << c.What;
  }
}

TEST(Fix, ListsAndOptionsThatCannotBeUsed) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("fixes.txt", "wrold->world\nwrong\n");
  const Snapshot before = dir.Snapshot();
  const std::pair<std::vector<std::string>, std::string> failures[] = {
      {{"--check", "--lang=qv_TEST", "--fix-from=fixes.txt", "P.BAS"},
       "quorvane: cannot use fixes.txt: line 2 is no correction (wrong->right or wrong right)\n"},
      {{"--check", "--lang=qv_TEST", "--fix-from=none.txt", "P.BAS"},
       "quorvane: cannot open none.txt: No such file or directory\n"},
      {{"--check", "--diff", "P.BAS"},
       "quorvane: option '--diff' needs '--fix-from=FILE'\nTry 'quorvane --help'.\n"},
      {{"--check", "--no-backup", "P.BAS"},
       "quorvane: option '--no-backup' needs '--fix' or '--fix-from=FILE'\nTry 'quorvane "
       "--help'.\n"},
      {{"--check", "--fix", "P.BAS"},
       "quorvane: option '--fix' needs a terminal on standard input and output; give the "
       "corrections in "
       "a file with '--fix-from=FILE'\nTry 'quorvane --help'.\n"},
      {{"--check", "--fix", "--fix-from=fixes.txt", "P.BAS"},
       "quorvane: options '--fix' and '--fix-from' cannot be used together\nTry 'quorvane "
       "--help'.\n"},
      {{"--check", "--list", "--fix-from=fixes.txt", "P.BAS"},
       "quorvane: option '--list' cannot be used with '--fix-from'\nTry 'quorvane --help'.\n"},
      {{"--fix-from=fixes.txt", "P.BAS"},
       "quorvane: option '--fix-from' needs '--check'\nTry 'quorvane --help'.\n"},
  };
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  for (const auto& [args, err] : failures) {
    const RunResult run = RunQuorvane(dir.path(), args);
    EXPECT_EQ(run.Err, err);
    EXPECT_EQ(run.Status, 2) << err;
    EXPECT_EQ(dir.Snapshot(), before) << err;
  }
}

}  // namespace
}  // namespace quorvane::testing
