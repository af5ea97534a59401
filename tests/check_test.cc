// The spell check end to end: the built binary on real files, checked with
// the project's own small dictionary (tests/dictionary), so that the
// findings are exact.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "check/dictionary.h"
#include "scratch.h"

namespace quorvane::testing {
namespace {

// The build passes the folder in as a macro. The same text serves as DICPATH and stands in the
// expected "looked in" messages.
const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

// Runs with DICPATH naming the test dictionary's folder.
RunResult Check(const ScratchDir& dir, std::vector<std::string> args,
                const std::string& dicpath = kDictionaryDir, const RunOptions& options = {}) {
  // The variable is set in the test process itself, overwriting any earlier value, and it stays
  // set after the call. A test that calls RunQuorvane or RunProgram directly therefore sets
  // DICPATH itself or relies on a Check made before it.
  setenv("DICPATH", dicpath.c_str(), 1);
  // The mode goes in front of the caller's arguments. args is taken by value, so a caller can
  // reuse its own vector for the next run.
  args.insert(args.begin(), "--check");
  return RunQuorvane(dir.path(), args, options);
}

// One run of the check: the files put into an empty scratch folder, the arguments, and all that
// must come back. What is printed with a failure, to tell the rows of the table apart.
struct CheckCase {
  const char* What;
  // File name to exact bytes. Line ends and code page bytes are written out in the rows because
  // the expected columns count bytes.
  std::map<std::string, std::string> Files;
  std::vector<std::string> Args;  // after --check --lang=qv_TEST
  // Lines of source:line:column: word, with the column counted in bytes from 1. In PRINT "Hello
  // wrold" the quote is byte 7, Hello starts at 8 and wrold at 14, hence P.BAS:1:14. Words are
  // given in UTF-8 whatever the source's page.
  std::string Out;
  // 0 when nothing is misspelled, 1 when there are findings, 2 when something failed. A failure
  // outranks findings: the row with NONE.BAS expects 2 although P.BAS has a finding.
  int Status;
  // The empty default is itself an expectation: a row that leaves it out demands silence on
  // standard error. Rows of several sources with findings have to give the closing count, while a
  // single source gets none.
  std::string Err = "";  // on standard error, when the status is not 2
};

// The test dictionary knows: hello, world(s), text(s), program(s), goodbye,
// don't, it's, Grüße, café, Quorvane, HUD, MHz, remember.
const CheckCase kCases[] = {
    {"CR LF lines",
     {{"P.BAS", "PRINT \"Hello wrold\"\r\nPRINT \"goodbye\"\r\nPRINT \"Helo\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:14: wrold\nP.BAS:3:8: Helo\n",
     1},
    {"LF lines",
     {{"P.BAS", "PRINT \"Hello wrold\"\nPRINT \"goodbye\"\nPRINT \"Helo\"\n"}},
     {"P.BAS"},
     "P.BAS:1:14: wrold\nP.BAS:3:8: Helo\n",
     1},
    {"CR lines", {{"P.BAS", "X = 1\rPRINT \"wrold\"\r"}}, {"P.BAS"}, "P.BAS:2:8: wrold\n", 1},
    {"a word on the second line of a continued line",
     {{"P.BAS", "PRINT \"Hello \" + _\r\n  \"wrold\" ' commnet\r\nPRINT \"Helo\"\r\n"}},
     {"P.BAS"},
     "P.BAS:2:4: wrold\nP.BAS:3:8: Helo\n",
     1},
    {"and its comment with /C",
     {{"P.BAS", "PRINT \"Hello \" + _\r\n  \"wrold\" ' commnet\r\n"}},
     {"/C", "P.BAS"},
     "P.BAS:2:4: wrold\nP.BAS:2:13: commnet\n",
     1},
    {"a continuation mark parts words; an empty line adds nothing (the DOS reading)",
     {{"P.BAS", "' hello commnet_\r\n\r\nwrold\r\n"}},
     {"/C", "--syntax=dos", "P.BAS"},
     "P.BAS:1:9: commnet\nP.BAS:3:1: wrold\n",
     1},
    {"CP437 text, words in UTF-8",
     {{"P.BAS",
       "PRINT \"Gr\x81\xE1"
       "e caf\x82 Gr\x81sse\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:19: Gr\xC3\xBCsse\n",
     1},
    {"UTF-8 text, byte columns",
     {{"P.BAS",
       "PRINT \"Gr\xC3\xBC\xC3\x9F"
       "e caf\xC3\xA9 Gr\xC3\xBCsse\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:22: Gr\xC3\xBCsse\n",
     1},
    {"0xD5 parts words in CP437",
     {{"P.BAS", "PRINT \"hello\xD5world\"\r\n"}},
     {"--encoding=CP437", "P.BAS"},
     "",
     0},
    {"and is a letter in CP850",
     {{"P.BAS", "PRINT \"hello\xD5world\"\r\n"}},
     {"--encoding=CP850", "P.BAS"},
     "P.BAS:1:8: hello\xC4\xB1world\n",
     1},
    {"a Latin-1 file is read in Windows-1252, whose letters stand in its words",
     {{"P.BAS", "PRINT \"my\xF6s caf\xE9\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:8: my\xC3\xB6s\n",
     1},
    {"--encoding forces a page",
     {{"P.BAS", "PRINT \"my\xF6s caf\xE9\"\r\n"}},
     {"--encoding=CP437", "P.BAS"},
     "P.BAS:1:13: caf\xCE\x98\n",
     1},
    {"CP850 when its letters alone stand in every word",
     {{"P.BAS",
       "PRINT \"Gr\x81\xE1"
       "e hello\xD5world\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:14: hello\xC4\xB1world\n",
     1},
    {"each source its own page",
     {{"A.BAS", "PRINT \"my\xF6s\"\r\n"},
      {"B.BAS",
       "PRINT \"Gr\x81\xE1"
       "e\"\r\n"}},
     {"A.BAS", "B.BAS"},
     "A.BAS:1:8: my\xC3\xB6s\n",
     1,
     "1 misspelled word in 1 of 2 sources\n"},
    {"names, numbers and code are not checked",
     {{"P.BAS",
       "Mispeled = 1: PRINT \"A$ NAME$ cnt% x1 2nd abc_def TOTAL# lng& SCORE!X\"; Wrold\r\n"}},
     {"P.BAS"},
     "",
     0},
    {"a word before \"!\" or after a suffix is checked",
     {{"P.BAS", "PRINT \"Helo! #wrold\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:8: Helo\nP.BAS:1:15: wrold\n",
     1},
    {"letter case is Hunspell's",
     {{"P.BAS", "PRINT \"HELLO Hello QUORVANE Quorvane quorvane\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:38: quorvane\n",
     1},
    {"comments only with /C",
     {{"P.BAS", "PRINT \"hello\" ' wrold\r\nREM wrold\r\n"}},
     {"P.BAS"},
     "",
     0},
    {"read as the DOS rules say, REM in a longer word is the marker, and the text is the scanner's",
     {{"P.BAS",
       "PRINT \"hello\" ' wrold\r\nREM wrold\r\nREMARK hello\r\nPREMIUM = 1: PRINT \"wrold\"\r\n"}},
     {"/c", "--all-words", "--syntax=dos", "P.BAS"},
     "P.BAS:1:17: wrold\nP.BAS:2:5: wrold\nP.BAS:4:14: PRINT\nP.BAS:4:21: wrold\n",
     1},
    {"the source as opened on disk",
     {{"prog.bas", "PRINT \"wrold\"\r\n"}},
     {"PROG"},
     "prog.bas:1:8: wrold\n",
     1},
    {"a word list",
     {{"P.BAS", "PRINT \"wrold Helo\"\r\n"}, {"words.txt", "wrold\n"}},
     {"--words=words.txt", "P.BAS"},
     "P.BAS:1:14: Helo\n",
     1},
    {"a word list's words as written and in capitals, whatever the dictionary's case, and one of "
     "small "
     "letters with a capital first",
     {{"P.BAS", "PRINT \"Hud HUD hud Mhz MHZ MHz wrold WROLD Wrold\"\r\n"},
      {"w.txt", "Hud\nMhz\nwrold\n"}},
     {"--words=w.txt", "P.BAS"},
     "P.BAS:1:16: hud\n",
     1},
    {"several word lists add up",
     {{"P.BAS", "PRINT \"wrold Helo zzx\"\r\n"}, {"a.txt", "wrold\n"}, {"b.txt", "3 Helo\n"}},
     {"--words=a.txt", "--words", "b.txt", "P.BAS"},
     "P.BAS:1:19: zzx\n",
     1},
    {"--list over several sources",
     {{"A.BAS", "PRINT \"wrold Helo wrold\"\r\n"}, {"B.BAS", "PRINT \"Helo wrold zzq\"\r\n"}},
     {"--list", "A.BAS", "B.BAS"},
     "3 wrold\n2 Helo\n1 zzq\n",
     1,
     "6 misspelled words in 2 of 2 sources\n"},
    {"an ignore directive accepts its words in all of its source, as written, in capitals and with "
     "a capital "
     "first",
     {{"P.BAS",
       "PRINT \"wrold Helo\"\r\n' quorvane: ignore wrold zzx Qqv\r\nPRINT \"WROLD wrold Wrold zzx "
       "qqv\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:14: Helo\nP.BAS:3:30: qqv\n",
     1},
    {"ignore-next-line leaves the next logical line unchecked, all its physical lines",
     {{"P.BAS",
       "' quorvane: ignore-next-line\r\nPRINT \"wrold\" + _\r\n  \"Helo\" ' zzx\r\nPRINT \"Helo\" "
       "' zzx\r\n"}},
     {"/C", "P.BAS"},
     "P.BAS:4:8: Helo\nP.BAS:4:16: zzx\n",
     1},
    {"and after code on its own line, the line it stands on checked",
     {{"P.BAS",
       "PRINT \"zzx\" ' quorvane: ignore-next-line\r\nPRINT \"wrold\"\r\nPRINT \"Helo\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:8: zzx\nP.BAS:3:8: Helo\n",
     1},
    {"and in its own source only",
     {{"A.BAS", "REM QUORVANE: IGNORE wrold\r\n"}, {"B.BAS", "PRINT \"wrold\"\r\n"}},
     {"A.BAS", "B.BAS"},
     "B.BAS:1:8: wrold\n",
     1,
     "1 misspelled word in 1 of 2 sources\n"},
    {"off and on leave the lines between them unchecked, with or without /C",
     {{"P.BAS",
       "PRINT \"wrold\" ' quorvane: off\r\nPRINT \"Helo\" ' zzx\r\nPRINT \"Helo\": REM Quorvane: "
       "On\r\n"
       "PRINT \"Helo\" ' zzx\r\n"}},
     {"/C", "P.BAS"},
     "P.BAS:1:8: wrold\nP.BAS:4:8: Helo\nP.BAS:4:16: zzx\n",
     1},
    {"and without /C",
     {{"P.BAS",
       "PRINT \"wrold\" ' quorvane: off\r\nPRINT \"Helo\"\r\nREM quorvane: on\r\nPRINT "
       "\"zzx\"\r\n"}},
     {"P.BAS"},
     "P.BAS:1:8: wrold\nP.BAS:4:8: zzx\n",
     1},
    {"directives hold for --list too",
     {{"P.BAS",
       "PRINT \"wrold Helo\" ' quorvane: ignore Helo\r\n' quorvane: off\r\nPRINT \"zzx\"\r\n"}},
     {"--list", "P.BAS"},
     "1 wrold\n",
     1},
    {"a directive is never a finding itself",
     {{"P.BAS", "'quorvane:ignore zzx\r\n' zzx qqqx\r\n'   quorvane:   off  \r\n"}},
     {"/C", "P.BAS"},
     "P.BAS:2:7: qqqx\n",
     1},
    {"an unknown directive is a warning with its line",
     {{"P.BAS", "PRINT \"x\"\r\nPRINT \"wrold\" ' quorvane: of\r\nREM quorvane: ignore\r\n"}},
     {"P.BAS"},
     "P.BAS:2:8: wrold\n",
     1,
     "quorvane: warning: P.BAS:2: unknown directive 'quorvane: of'\n"
     "quorvane: warning: P.BAS:3: unknown directive 'quorvane: ignore'\n"},
    {"the closing line counts the sources with misspelled words",
     {{"A.BAS", "PRINT \"hello\"\r\n"},
      {"B.BAS", "PRINT \"wrold Helo\"\r\n"},
      {"C.BAS", "PRINT \"zzx\"\r\n"}},
     {"A.BAS", "B.BAS", "C.BAS"},
     "B.BAS:1:8: wrold\nB.BAS:1:14: Helo\nC.BAS:1:8: zzx\n",
     1,
     "3 misspelled words in 2 of 3 sources\n"},
    {"and none under -q",
     {{"A.BAS", "PRINT \"hello\"\r\n"}, {"B.BAS", "PRINT \"hello\"\r\n"}},
     {"-q", "A.BAS", "B.BAS"},
     "",
     0},
    {"a clean source",
     {{"P.BAS", "PRINT \"Hello, world! It's a program.\"\r\n"}},
     {"P.BAS"},
     "",
     0},
    {"a source that cannot be opened, the others still checked",
     {{"P.BAS", "PRINT \"wrold\"\r\n"}},
     {"NONE.BAS", "P.BAS"},
     "P.BAS:1:8: wrold\n",
     2},
};

// Runs each row of the table in a scratch folder of its own, so a word list or a source of one row
// cannot change the findings of another.
TEST(Check, FindingsOfSources) {
  for (const CheckCase& c : kCases) {
    ScratchDir dir;
    for (const auto& [name, bytes] : c.Files) dir.Write(name, bytes);
    // Taken once the row's files are written and before the run, so that a difference afterwards
    // can come from the run alone.
    const auto before = dir.Snapshot();
    std::vector<std::string> args = {"--lang=qv_TEST"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const RunResult run = Check(dir, args);
    EXPECT_EQ(run.Out, c.Out) << c.What;
    EXPECT_EQ(run.Status, c.Status) << c.What << ": " << run.Err;
    // A row with status 2 asks only that something was said. The exact wording of failures is held
    // by FailuresAreWordedOnStandardError.
    if (c.Status == 2) {
      EXPECT_NE(run.Err, "") << c.What;
    } else {
      EXPECT_EQ(run.Err, c.Err) << c.What;
    }
    // The folder must be the same as before even when there were findings or a source failed to
    // open.
    EXPECT_EQ(dir.Snapshot(), before) << c.What << ": a check writes no file";
  }
}

// The scratch folder stands above the repository, whose .git bounds the
// search: the scratch folder's own word file is never read.
TEST(Check, ProjectWordFilesFromTheSourceUpToTheRepository) {
  // Three word files at three depths, each accepting a different typo, so the findings tell which
  // of them were read: zzx above the repository, wrold at its root, Helo in src.
  ScratchDir dir;
  // Parents come before children, since mkdir makes one level at a time. An empty folder named
  // .git is enough to mark the repository.
  for (const char* folder : {"repo", "repo/.git", "repo/src"}) mkdir((dir / folder).c_str(), 0755);
  dir.Write(".quorvane-words", "zzx\n");
  dir.Write("repo/.quorvane-words", "# the project's words\nwrold\n");
  dir.Write("repo/src/.quorvane-words", "Helo\n");
  dir.Write("repo/src/P.BAS", "PRINT \"wrold Helo zzx\"\r\n");
  dir.Write("repo/Q.BAS", "PRINT \"WROLD Helo\"\r\n");
  // Both sources go through one run, yet each gets the words of its own folders. P.BAS has wrold
  // and Helo accepted and keeps zzx; Q.BAS lies above src, so Helo is still a finding there, while
  // WROLD passes as the capitals of wrold.
  RunResult run = Check(dir, {"--lang=qv_TEST", "repo/src/P.BAS", "repo/Q.BAS"});
  EXPECT_EQ(run.Out, "repo/src/P.BAS:1:19: zzx\nrepo/Q.BAS:1:14: Helo\n");
  EXPECT_EQ(run.Status, 1);
  // Standard input is a source of the current folder.
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  // Run from repo/src, the text on standard input must give the same finding as P.BAS did, under
  // the name "-". Check always runs in the scratch folder itself, so this calls RunQuorvane
  // directly.
  run = RunQuorvane(dir / "repo/src", {"--check", "--lang=qv_TEST", "-"},
                    Input("PRINT \"wrold Helo zzx\"\n"));
  EXPECT_EQ(run.Out, "-:1:19: zzx\n");
  // A word file that cannot be used fails the sources beneath it.
  dir.Write("repo/src/.quorvane-words", "na\xEFve\n");
  // The byte EF opens a three-byte sequence in UTF-8, and the letter v cannot continue it, so the
  // list is refused. Q.BAS does not lie beneath that folder and is still checked, but the run as a
  // whole ends with 2.
  run = Check(dir, {"--lang=qv_TEST", "repo/src/P.BAS", "repo/Q.BAS"});
  EXPECT_EQ(run.Out, "repo/Q.BAS:1:14: Helo\n");
  // A search backwards from position 0 can match only at the very start, so this tests a prefix.
  // The scratch folder's own path stands between this and the part looked for next, and it differs
  // from run to run.
  EXPECT_EQ(run.Err.rfind("quorvane: cannot use ", 0), 0u) << run.Err;
  EXPECT_NE(run.Err.find("/repo/src/.quorvane-words: it is not UTF-8 text\n"), std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Status, 2);
}

TEST(Check, ReadsStandardInputNamedOrLabelled) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Helo\"\r\n");
  // The second line has both a typo and an unknown directive, so one input shows how the source is
  // named in findings and in warnings. Both runs below use it.
  const RunOptions input = Input("PRINT \"hello\"\nPRINT \"wrold\" ' quorvane: of\n");
  RunResult run = Check(dir, {"--lang=qv_TEST", "-"}, kDictionaryDir, input);
  EXPECT_EQ(run.Out, "-:2:8: wrold\n");
  EXPECT_EQ(run.Err, "quorvane: warning: -:2: unknown directive 'quorvane: of'\n");
  EXPECT_EQ(run.Status, 1);
  // The label replaces "-" in both the finding and the warning, and P.BAS keeps its own name. With
  // two sources the closing count appears, after the warning; the run before, of one source, had
  // none.
  run = Check(dir, {"--lang=qv_TEST", "--label=src/Menu.bas", "P.BAS", "-"}, kDictionaryDir, input);
  EXPECT_EQ(run.Out, "P.BAS:1:8: Helo\nsrc/Menu.bas:2:8: wrold\n");
  EXPECT_EQ(run.Err,
            "quorvane: warning: src/Menu.bas:2: unknown directive 'quorvane: of'\n"
            "2 misspelled words in 2 of 2 sources\n");
  run = Check(dir, {"--lang=qv_TEST", "-"}, kDictionaryDir, Input("PRINT \"hello\"\n"));
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Status, 0);
  // From a pipe, which is read once: its code page is chosen all the same.
  dir.Write("L.BAS", "PRINT \"my\xF6s\"\r\n");
  // A shell is needed to get a real pipe, which cannot be rewound after the page has been chosen.
  // DICPATH is still set from the Check calls above. The byte F6 is a letter in Windows-1252 but
  // the division sign in CP437, where it would part my from s, so the whole word shows which page
  // was taken.
  run = RunProgram(
      "/bin/sh", dir.path(),
      {"-c", std::string("cat L.BAS | ") + QUORVANE_BINARY + " --check --lang=qv_TEST -"});
  EXPECT_EQ(run.Out, "-:1:8: my\xC3\xB6s\n");
  EXPECT_EQ(run.Status, 1) << run.Err;
}

// Two dictionaries: a word is known when either knows it, a typo is a
// finding in both; a run of two languages says how many sources it read in
// each, and a dictionary --lang names that is not installed fails the run.
TEST(Check, KnowsTheWordsOfEveryDictionaryGiven) {
  // A.BAS mixes both languages and has one real typo, B.BAS is written for zz_TEST and C.BAS for
  // qv_TEST.
  ScratchDir dir;
  dir.Write("A.BAS", "PRINT \"hello world, colours wrold\"\r\n");
  dir.Write("B.BAS", "PRINT \"hallo welt, spiel\"\r\n");
  dir.Write("C.BAS", "PRINT \"goodbye world, texts\"\r\n");
  // With one dictionary, colours is a finding beside wrold. The next run adds the second
  // dictionary and must lose exactly that one.
  RunResult run = Check(dir, {"--lang=qv_TEST", "A.BAS"});
  EXPECT_EQ(run.Out, "A.BAS:1:21: colours\nA.BAS:1:29: wrold\n");
  run = Check(dir, {"--lang=qv_TEST,zz_TEST", "A.BAS", "B.BAS", "C.BAS"});
  EXPECT_EQ(run.Out, "A.BAS:1:29: wrold\n");
  // The two counts add up to the three sources: a source is counted under one language, even
  // A.BAS, whose colours qv_TEST alone does not know.
  EXPECT_EQ(run.Err, "1 misspelled word in 1 of 3 sources; 2 in qv_TEST, 1 in zz_TEST\n");
  EXPECT_EQ(run.Status, 1);
  run = Check(dir, {"--lang=zz_TEST,qv_TEST", "--suggest", "A.BAS"});
  EXPECT_EQ(run.Out, "A.BAS:1:29: wrold (world, worlds)\n");
  // One missing dictionary stops the run before anything is checked: there is no finding on
  // standard output, although qv_TEST was found and A.BAS has typos in it.
  run = Check(dir, {"--lang=qv_TEST,xx_XX", "A.BAS"}, kDictionaryDir);
  EXPECT_EQ(run.Err, "quorvane: no dictionary for xx_XX (looked in " + kDictionaryDir +
                         ", /usr/share/hunspell, /usr/share/myspell, /usr/share/myspell/dicts)\n");
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  // An empty name at the end, at the start and in the middle of the list. Each is refused as a
  // wrong use of the option, not looked up as a dictionary without a name.
  for (const char* lang : {"--lang=qv_TEST,", "--lang=,qv_TEST", "--lang=qv_TEST,,zz_TEST"}) {
    run = Check(dir, {lang, "A.BAS"});
    EXPECT_EQ(run.Status, 2) << lang;
    EXPECT_EQ(run.Err.rfind("quorvane: option '--lang' takes dictionaries separated by commas", 0),
              0u)
        << run.Err;
  }
}

// With no --lang, English of both spellings, where both are installed.
TEST(Check, KnowsBothEnglishSpellingsUnlessTold) {
  // FindDictionary is called in the test process to learn whether both dictionaries are there.
  // What it fills in, files and looked, is not used further.
  DictionaryFiles files;
  std::vector<Text> looked;
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"The colour and the color of the centre, the center\"\r\n");
  for (const char* lang : {"en_US", "en_GB"}) {
    // The empty string here matches the empty DICPATH of the runs below, so the test looks where
    // the program will look. One missing spelling is enough to skip, as the first run expects both
    // to be accepted.
    if (!FindDictionary(lang, DictionaryFolders(""), files, looked))
      GTEST_SKIP() << "no " << lang << " installed";
  }
  // The empty folder argument replaces the DICPATH that an earlier test in this process may have
  // left, which would otherwise still name the test dictionary's folder.
  RunResult run = Check(dir, {"P.BAS"}, "");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);
  // The same text with American spelling alone: colour and centre become findings, color and
  // center do not. This shows that the clean run above owed its result to the second dictionary.
  run = Check(dir, {"--lang=en_US", "P.BAS"}, "");
  EXPECT_EQ(run.Out, "P.BAS:1:12: colour\nP.BAS:1:40: centre\n");
}

// Compares whole messages, so a change of wording in the program has to be made here as well.
// Status 2 is common to all of these failures.
TEST(Check, FailuresAreWordedOnStandardError) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("bad.txt", "na\xEFve\n");
  // These two names differ in case alone, for the row in which several files match. The test needs
  // a file system that keeps them apart.
  dir.Write("q.bas", "");
  dir.Write("Q.bas", "");
  // A DICPATH folder that does not exist is still named first among the places looked in, ahead of
  // the system's folders.
  RunResult run = Check(dir, {"--lang=xx_XX", "P.BAS"}, "/nowhere");
  EXPECT_EQ(run.Err,
            "quorvane: no dictionary for xx_XX (looked in /nowhere, /usr/share/hunspell, "
            "/usr/share/myspell, /usr/share/myspell/dicts)\n");
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  // The same failure with a blank in the name, which is then quoted in the message.
  run = Check(dir, {"--lang=xx XX", "P.BAS"}, "/nowhere");
  EXPECT_EQ(run.Err,
            "quorvane: no dictionary for 'xx XX' (looked in /nowhere, /usr/share/hunspell, "
            "/usr/share/myspell, /usr/share/myspell/dicts)\n");

  // Arguments and the complete standard error they must give. Rows that end in "Try 'quorvane
  // --help'." are wrong uses of the command line; the others fail on a file or an encoding. In the
  // second row the ESC byte has to come out as the octal escape \033 within quotes.
  const std::pair<std::vector<std::string>, std::string> failures[] = {
      {{"--encoding=NOSUCH", "P.BAS"}, "quorvane: unknown encoding NOSUCH\n"},
      {{"--encoding=NO\x1bSUCH", "P.BAS"}, "quorvane: unknown encoding 'NO'$'\\033''SUCH'\n"},
      {{"--encoding=UTF-16", "P.BAS"},
       "quorvane: encoding UTF-16 is not a code page of one byte a character\n"},
      {{"--words=none.txt", "P.BAS"},
       "quorvane: cannot open none.txt: No such file or directory\n"},
      {{"--words=.", "P.BAS"}, "quorvane: cannot open .: Is a directory\n"},
      {{"--words=bad.txt", "P.BAS"}, "quorvane: cannot use bad.txt: it is not UTF-8 text\n"},
      {{"NONE"}, "quorvane: cannot open NONE.BAS: No such file or directory\n"},
      {{"/C", "q.bas"},
       "quorvane: cannot open Q.BAS: several files match ignoring case: Q.bas, q.bas\n"},
      {{"--list", "/C"},
       "quorvane: option '--check' needs a source name\nTry 'quorvane --help'.\n"},
      {{"-o", "x.txt", "P.BAS"},
       "quorvane: option '--output' cannot be used with '--check'\nTry 'quorvane --help'.\n"},
      {{"-", "-"}, "quorvane: standard input is one source, named once\nTry 'quorvane --help'.\n"},
      {{"--files-from=-", "-"},
       "quorvane: standard input cannot be both a list of names and a source\nTry 'quorvane "
       "--help'.\n"},
      {{"--label=x.bas", "P.BAS"},
       "quorvane: option '--label' names the source '-' only\nTry 'quorvane --help'.\n"},
      {{"--list", "--format=json", "P.BAS"},
       "quorvane: option '--list' writes text only\nTry 'quorvane --help'.\n"},
      {{"--format=xml", "P.BAS"},
       "quorvane: unknown format 'xml' (text, json or sarif)\nTry 'quorvane --help'.\n"},
      {{"--files-from=none.txt"}, "quorvane: cannot open none.txt: No such file or directory\n"},
  };
  for (const auto& [args, err] : failures) {
    std::vector<std::string> all = {"--lang=qv_TEST"};
    all.insert(all.end(), args.begin(), args.end());
    // The dictionary is named and can be found, so the failure comes from the row's own arguments.
    run = Check(dir, all);
    EXPECT_EQ(run.Err, err);
    EXPECT_EQ(run.Status, 2) << err;
  }
}

// P.BAS has a typo, which would give status 1. As the finding cannot be delivered, the status must
// be 2, or a caller would take the empty output for the result of the check.
TEST(Check, FindingsThatCannotBeWrittenAreAFailure) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  // Check could pass the options too, but this test calls RunQuorvane directly and so must set the
  // variable first.
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  const RunResult run =
      RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "P.BAS"}, ClosedOutput());
  EXPECT_EQ(run.Err, "quorvane: cannot write the findings: Bad file descriptor\n");
  EXPECT_EQ(run.Status, 2);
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
  // Compared by hand instead of with EXPECT_EQ, so that a failure prints two sizes and not both
  // texts of over a megabyte.
  EXPECT_TRUE(run.Out == findings) << run.Out.size() << " bytes against " << findings.size();
  EXPECT_EQ(run.Status, 1);
}

TEST(Check, SuggestsAtMostThreeWords) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Helo wrlds\"\r\n");
  // Suggestions follow the word in parentheses, best first: wrlds gives worlds before world. With
  // --list, below, the same suggestions stay, but the count takes the place of the position.
  RunResult run = Check(dir, {"--lang=qv_TEST", "--suggest", "P.BAS"});
  EXPECT_EQ(run.Out, "P.BAS:1:8: Helo (Hello)\nP.BAS:1:13: wrlds (worlds, world)\n");
  run = Check(dir, {"--lang=qv_TEST", "--suggest", "--list", "P.BAS"});
  EXPECT_EQ(run.Out, "1 Helo (Hello)\n1 wrlds (worlds, world)\n");
}

// A word the program uses, in its code or its texts, comes first among
// the suggestions, in the findings and in the list alike.
TEST(Check, SuggestsTheProgramsOwnWordsFirst) {
  ScratchDir dir;
  // One typo with two candidates. With no help from the program texts comes first; once text is
  // used, as a variable in the second case or in a literal in the third, it moves ahead of texts.
  const std::pair<std::string, std::string> cases[] = {
      {"PRINT \"texs\"\r\n", "texts, text"},
      {"PRINT \"texs\"\r\ntext = 1\r\n", "text, texts"},
      {"PRINT \"texs\"\r\nPRINT \"text\"\r\n", "text, texts"},
  };
  for (const auto& [source, suggestions] : cases) {
    // The cases share one scratch folder, and P.BAS is written anew for each of them.
    dir.Write("P.BAS", source);
    RunResult run = Check(dir, {"--lang=qv_TEST", "--suggest", "P.BAS"});
    EXPECT_EQ(run.Out, "P.BAS:1:8: texs (" + suggestions + ")\n") << source;
    run = Check(dir, {"--lang=qv_TEST", "--suggest", "--list", "P.BAS"});
    EXPECT_EQ(run.Out, "1 texs (" + suggestions + ")\n") << source;
  }
}

// What --list prints, here a count and a word on each line, can be handed back as a word list
// unedited. The counts are passed over, and a run that accepts all its own findings ends with
// status 0.
TEST(Check, AListServesAsTheWordList) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold Helo wrold\"\r\n");
  const RunResult listed = Check(dir, {"--lang=qv_TEST", "--list", "P.BAS"});
  dir.Write("words.txt", listed.Out);
  const RunResult run = Check(dir, {"--lang=qv_TEST", "--words=words.txt", "P.BAS"});
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Status, 0);
}

// The dictionary holds HUD and MHz; the sources spell them otherwise.
TEST(Check, TheListRoundTripEndsClean) {
  ScratchDir dir;
  // The two sources use different encodings: byte 81 is ü in CP437, while B.BAS is UTF-8. The list
  // has to bring their words together in one encoding for the second run to recognize them. The
  // literals are split after the escapes because the letters b and e are hex digits and would be
  // read as part of them.
  dir.Write("A.BAS",
            "PRINT \"Hud Mhz \x81"
            "ber\" ' Hud hud\r\n");
  dir.Write("B.BAS",
            "PRINT \"mhz HUD Gr\xC3\xBC\xC3\x9F"
            "en\" ' Mhz\r\n");
  // Once without and once with comments, which add further spellings such as hud. In the first
  // round an empty argument is passed in that place, and it must not be taken for a source.
  for (const char* comments : {"", "/C"}) {
    const RunResult listed = Check(dir, {"--lang=qv_TEST", "--list", comments, "A.BAS", "B.BAS"});
    // Without this the test could pass for nothing: if the first run listed no words, the second
    // would be clean whatever the word list did.
    EXPECT_EQ(listed.Status, 1) << comments;
    dir.Write("words.txt", listed.Out);
    const RunResult run =
        Check(dir, {"--lang=qv_TEST", "--words=words.txt", comments, "A.BAS", "B.BAS"});
    EXPECT_EQ(run.Out, "") << comments;
    EXPECT_EQ(run.Status, 0) << comments;
  }
}

TEST(Check, WithTheSystemDictionary) {
  if (ReadFile("/usr/share/hunspell/en_US.aff").empty()) {
    GTEST_SKIP() << "no en_US dictionary installed";
  }
  ScratchDir dir;
  dir.Write("P.BAS", "10 PRINT \"Teh quick brown fox doesn't jump\" ' a GOSUB\r\n");
  // With no --lang, so the default languages are used, and with an empty DICPATH, so the test
  // dictionary plays no part. doesn't must stay one word, and GOSUB in the comment, read because
  // of /C, must not be a finding.
  const RunResult run = Check(dir, {"/C", "P.BAS"}, "");
  EXPECT_EQ(run.Out, "P.BAS:1:11: Teh\n");
  EXPECT_EQ(run.Status, 1);
}

// Project word files are read unasked: one that is not a regular file (a
// FIFO, which would be waited on for ever) is passed over with a warning,
// one too large to be a project's list is refused.
TEST(Check, ProjectWordFilesAreReadWithinBounds) {
  ScratchDir dir;
  mkdir((dir / "src").c_str(), 0755);
  dir.Write("src/P.BAS", "PRINT \"hello wrold\"\r\n");
  // Placed in the folder above the source, so the search meets it on its way up. The run goes on
  // without it: the typo is reported and the status stays 1.
  mkfifo((dir / ".quorvane-words").c_str(), 0600);
  RunResult run = Check(dir, {"--lang=qv_TEST", "src/P.BAS"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "src/P.BAS:1:14: wrold\n");
  EXPECT_NE(run.Err.find(".quorvane-words is not a regular file: its words are not read\n"),
            std::string::npos)
      << run.Err;
  // ftruncate makes the file long without writing its data. 64 << 20 is 67108864 bytes, and one
  // more is the smallest size over the limit. If this failed, the file would be empty and the run
  // below would test nothing, hence the ASSERT.
  const int big = open((dir / "src/.quorvane-words").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(ftruncate(big, (64 << 20) + 1), 0);
  close(big);
  run = Check(dir, {"--lang=qv_TEST", "src/P.BAS"});
  // Unlike the FIFO, which is passed over, a list that is too large fails the source beneath it,
  // as a list that is not UTF-8 does.
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("/src/.quorvane-words: it is larger than 64 MiB\n"), std::string::npos)
      << run.Err;
}

// Nothing of a name or of a source reaches the terminal as a control:
// not in the findings, not in a warning that quotes a directive, not in
// an error that names a file.
TEST(Check, NoControlOfANameOrASourceReachesTheTerminal) {
  ScratchDir dir;
  // An ESC sequence that sets a terminal's title, ended by BEL, stands where a directive is
  // expected, so the warning about it has to quote it. The next file carries a colour sequence in
  // its name, which goes into a finding.
  dir.Write("P.BAS", "' quorvane: \x1B]0;pwn\x07\r\nPRINT \"wrold\"\r\n");
  dir.Write("\x1B[31mred.bas", "PRINT \"wrold\"\r\n");
  // The third name belongs to no file, so it reaches standard error through the message that it
  // cannot be opened.
  const RunResult run =
      Check(dir, {"--lang=qv_TEST", "P.BAS", "\x1B[31mred.bas", "\x1B]0;none\x07.bas"});
  EXPECT_EQ(run.Out.find('\x1B'), std::string::npos) << run.Out;
  EXPECT_EQ(run.Err.find('\x1B'), std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find('\x07'), std::string::npos) << run.Err;
  // The name is not dropped or cut: ESC becomes the four characters \033 and the rest stands as
  // written, so the finding can still be matched to its file.
  EXPECT_NE(run.Out.find("\\033[31mred.bas:1:8: wrold\n"), std::string::npos) << run.Out;
}

// A name with blanks is quoted on standard error, as coreutils quotes
// names in its messages, and stands as it is on the lines editors read
// back: the findings and the fix's changes.
TEST(Check, ANameWithBlanksIsQuotedInMessagesOnly) {
  ScratchDir dir;
  dir.Write("my prog.bas", "PRINT \"wrold\"\r\nX = 1\nPRINT \"helo\"\r\n' quorvane: of\r\n");
  const std::string warnings =
      "quorvane: warning: 'my prog.bas':3: unknown directive 'quorvane: of'\n"
      "quorvane: warning: 'my prog.bas' mixes line ends: 1 lone LF byte was read as line data\n";
  RunResult run = Check(dir, {"--lang=qv_TEST", "my prog.bas", "no such.bas"});
  EXPECT_EQ(run.Out, "my prog.bas:1:8: wrold\nmy prog.bas:2:14: helo\n");
  EXPECT_EQ(run.Err, warnings +
                         "quorvane: cannot open 'no such.bas': No such file or directory\n"
                         "2 misspelled words in 1 of 2 sources\n");
  // One fix that must be refused, since its quote would close the literal early, and one that can
  // be made. The refusal of the first does not hold up the second. The source's warnings are the
  // same in both runs.
  dir.Write("fixes.txt", "wrold->wo\"rld\nhelo->hello\n");
  run = Check(dir, {"--lang=qv_TEST", "--fix-from=fixes.txt", "my prog.bas"});
  EXPECT_EQ(run.Out, "my prog.bas:2:14: helo -> hello\n");
  EXPECT_EQ(run.Err, warnings +
                         "quorvane: 'my prog.bas':1:8: cannot change wrold to wo\"rld: a quote "
                         "would end the literal\n");
}

// An LF that follows no CR in a source of DOS line ends is line data in
// every mode, and every mode says so: the line numbers after it are not
// an editor's.
TEST(Check, EveryModeWarnsOfMixedLineEnds) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"hello\"\r\nX = 1\nPRINT \"wrold\"\r\n");
  const std::string warning =
      "quorvane: warning: P.BAS mixes line ends: 1 lone LF byte was read as line data\n";
  // Extraction, check in two formats, and template. The first shows that -q does not silence this
  // warning, and the third that it stays on standard error when the output is SARIF.
  const std::vector<std::string> modes[] = {
      {"-q", "P.BAS"},
      {"--check", "--lang=qv_TEST", "P.BAS"},
      {"--check", "--lang=qv_TEST", "--format=sarif", "P.BAS"},
      {"--po", "P.BAS"}};
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  for (const std::vector<std::string>& args : modes) {
    const RunResult run = RunQuorvane(dir.path(), args);
    // Equality, not a search: the warning has to appear once and be the sole message of the mode.
    EXPECT_EQ(run.Err, warning) << args[0] << " " << args[1];
  }
}

// A tokenized or protected GW-BASIC program, or a binary, is no text: the
// check, the fix, the template and the translation refuse it, named, and
// say how to save it as text; extraction reads it by the DOS rules and
// warns.
TEST(Check, ABinaryFileIsNoSourceToCheck) {
  // The bytes of a file and the reason the program must give. The strings are built with a length
  // because a plain conversion stops at the first NUL: the ELF row would shrink to its first 7
  // bytes and lose the NUL that its message is about. Its literal is split after 7F, since E is a
  // hex digit.
  const std::pair<std::string, std::string> files[] = {
      {std::string("\xFF\x0A\x80\x91\"Hello\"\x00", 11),
       "it is a tokenized GW-BASIC program, not text: load it in GW-BASIC and save it as text with "
       "SAVE \"NAME\",A"},
      {std::string("\xFE\x12\x34PRINT", 8),
       "it is a protected GW-BASIC program, not text: load it in GW-BASIC and save it as text with "
       "SAVE \"NAME\",A"},
      {std::string("\x7F"
                   "ELF\x02\x01\x01\x00PRINT \"wrold\"\r\n",
                   24),
       "it is a binary file, not text: it holds a NUL byte in its first 8 KiB"},
  };
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  for (const auto& [bytes, why] : files) {
    ScratchDir dir;
    dir.Write("P.BAS", bytes);
    // The fix list and the translation are well formed, so that the modes which read them have
    // nothing to object to but P.BAS.
    dir.Write("fixes.txt", "wrold->world\n");
    dir.Write("t.po", "msgid \"Hello\"\nmsgstr \"Hallo\"\n");
    // The status depends on the mode: check and fix end with 2 on a refused source, template and
    // translation with 1.
    const struct {
      std::vector<std::string> Args;
      const char* Verb;
      int Status;
    } modes[] = {
        {{"--check", "--lang=qv_TEST", "P.BAS"}, "cannot check", 2},
        {{"--check", "--lang=qv_TEST", "--fix-from=fixes.txt", "P.BAS"}, "cannot fix", 2},
        {{"--po", "P.BAS"}, "cannot read", 1},
        {{"--translate=t.po", "P.BAS"}, "cannot translate", 1},
    };
    // One snapshot serves all four modes, so a file left behind by one of them would show at its
    // own comparison.
    const auto before = dir.Snapshot();
    for (const auto& mode : modes) {
      const RunResult run = RunQuorvane(dir.path(), mode.Args);
      EXPECT_EQ(run.Status, mode.Status) << mode.Verb << ": " << why;
      EXPECT_EQ(run.Err, "quorvane: " + std::string(mode.Verb) + " P.BAS: " + why + "\n");
      EXPECT_EQ(dir.Snapshot(), before) << mode.Verb;
    }
    // Extraction comes last because it writes P.SPL, which would make the snapshot comparisons
    // above fail. For it the same reason is a warning, and the status is 0.
    const RunResult extract = RunQuorvane(dir.path(), {"-q", "P.BAS"});
    EXPECT_EQ(extract.Status, 0);
    EXPECT_NE(extract.Err.find("quorvane: warning: P.BAS: " + why + "\n"), std::string::npos)
        << extract.Err;
    EXPECT_TRUE(dir.Exists("P.SPL"));
  }
}

// Where vim puts the cursor for a finding (vim -q, :cfile), in a UTF-8
// locale: its buffer is UTF-8, so the byte column lands on the word where
// the file is UTF-8 (CD BB alone is, though a CP437 box), and, in a file
// of a code page that it reads as Latin-1 or with ++enc=cp437, as many
// bytes left of it as it added for the letters before it; vim -b keeps
// the file's bytes, and lands on the word.
TEST(Check, TheColumnLandsInVimAsTheGuideSays) {
  // Reads the program file itself to learn whether vim is there; an empty result counts as not
  // installed.
  if (ReadFile("/usr/bin/vim").empty()) GTEST_SKIP() << "vim is not installed";
  struct Case {
    const char* What;
    std::string Source;
    std::vector<std::string> Vim;  // options before the commands
    std::string Landed;            // the file's encoding to vim, the column, the word there
  };
  // In the three CP437 rows wrold is at byte 17. Read as Latin-1, the four bytes above 7F take two
  // bytes each in vim's buffer, so wrold moves to 21 and column 17 is the f of caf. Read as CP437,
  // the three box characters take three bytes each and é two, so wrold moves to 24 and column 17
  // is the blank before café. With -b nothing is converted, and the encoding shown is empty.
  const Case cases[] = {
      {"UTF-8", "PRINT \"caf\xC3\xA9 wrold\"\r\n", {}, "utf-8 14 wrold"},
      {"CD BB alone", "PRINT \"\xCD\xBB wrold\"\r\n", {}, "utf-8 11 wrold"},
      {"CP437 read as Latin-1", "PRINT \"\xC9\xCD\xBB caf\x82 wrold\"\r\n", {}, "latin1 17 caf"},
      {"CP437 read as CP437",
       "PRINT \"\xC9\xCD\xBB caf\x82 wrold\"\r\n",
       {"--cmd", "set fileencodings=cp437"},
       "cp437 17 café"},
      {"CP437 read as bytes (vim -b)",
       "PRINT \"\xC9\xCD\xBB caf\x82 wrold\"\r\n",
       {"-b"},
       " 17 wrold"},
  };
  for (const Case& test : cases) {
    ScratchDir dir;
    dir.Write("P.BAS", test.Source);
    const RunResult found = Check(dir, {"--lang=qv_TEST", "P.BAS"});
    // Without a finding vim would have no place to jump to, and the later failure would say little
    // about the cause.
    ASSERT_EQ(found.Status, 1) << test.What << found.Err;
    // Kept in the folder that vim is started in, because the finding names P.BAS without a path.
    dir.Write("found.txt", found.Out);
    // Silent Ex mode needs no terminal, and NONE for both -u and -i keeps the user's settings and
    // history out of the result. The encoding is set with --cmd, before any file is loaded.
    std::vector<std::string> args = {"-es",  "-u", "NONE",  "-i",
                                     "NONE", "-N", "--cmd", "set encoding=utf-8"};
    // The case's options must come before the -c commands: fileencodings has an effect only if it
    // is set before cfile opens the source.
    args.insert(args.end(), test.Vim.begin(), test.Vim.end());
    // cfile reads the findings and jumps to the first one. The next command writes the file's
    // encoding, the cursor's byte column and the word under or after the cursor to landed.txt, and
    // qa! leaves without asking.
    args.insert(args.end(),
                {"-c", "cfile found.txt", "-c",
                 "call writefile([&fileencoding . ' ' . col('.') . ' ' . expand('<cword>')], "
                 "'landed.txt')",
                 "-c", "qa!"});
    RunOptions options;
    options.Environment = {{"LC_ALL", "C.UTF-8"}, {"HOME", dir.path()}};
    const RunResult vim = RunProgram("/usr/bin/vim", dir.path(), args, options);
    EXPECT_EQ(vim.Status, 0) << test.What << vim.Err;
    // writefile ends the line it writes with LF, hence the one added here.
    EXPECT_EQ(dir.Read("landed.txt"), test.Landed + "\n") << test.What << "\n" << found.Out;
  }
}

}  // namespace
}  // namespace quorvane::testing
