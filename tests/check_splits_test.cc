// Where the check parts words, end to end with the system's en_US
// dictionary: a mixed-case run that is a known word whole, the Mc of a
// surname, a "&" hot key, a word hyphenated across two literals and the
// words of the source's file name, each case with a real typo beside what
// the rule keeps from being reported.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

struct SplitCase {
  const char* What;
  const char* Name;  // of the source
  const char* Source;
  const char* Out;
};

const SplitCase kCases[] = {
    {"a mixed-case run that is a known word whole is that word", "P.BAS",
     "PRINT \"The DIMension of LOOPing has a tpyo\"\r\nPRINT \"TXTFiles getRecievedData\"\r\n",
     "P.BAS:1:39: tpyo\nP.BAS:2:20: Recieved\n"},
    {"Mc and Mac before a capital stay in the surname, whose typo shows whole", "P.BAS",
     "PRINT \"McDonald and MacArthur wrote a lettr\"\r\nPRINT \"McDonlad on MacOS, McArthur\"\r\n",
     "P.BAS:1:39: lettr\nP.BAS:2:8: McDonlad\n"},
    {"a & hot key stays in its word", "P.BAS",
     "PRINT \"Op&tions  E&xit  Sav&e  Tom&Jerry  Opt&oins\"\r\n", "P.BAS:1:43: Optoins\n"},
    {"a word hyphenated across literals of a statement and of the next PRINT", "P.BAS",
     "PRINT \"PLEASE CONTI-\"\r\nPRINT \"NUED NOW\"\r\nPRINT \"A MISTAK-\"; \"EN WORD\"\r\n"
     "10 CLS: PRINT \"recie-\"\r\n20 PRINT \"ved\"\r\n",
     "P.BAS:4:16: recieved\n"},
    {"but not across statements, another statement, a line between or a capital after a small "
     "letter",
     "P.BAS",
     "PRINT \"Jean-\"; \"Paul Sartre\"\r\nPRINT \"alone tpyo-\"\r\nX = 1\r\nPRINT \"seper-\"\r\n"
     "INPUT \"ate\"; A$\r\nPRINT \"seper-\": PRINT \"ate\"\r\n",
     "P.BAS:2:14: tpyo\nP.BAS:4:8: seper\nP.BAS:6:8: seper\n"},
    {"the words of the source's file name are names of the program", "ZorbQuest.BAS",
     "PRINT \"Welcome to ZorbQuest, by Zorb of Quest, not Zorbb\"\r\n",
     "ZorbQuest.BAS:1:52: Zorbb\n"},
    {"a one-case file name is not split into pieces", "zorbquest.bas",
     "PRINT \"Welcome to zorbquest, by Zorb\"\r\n", "zorbquest.bas:1:33: Zorb\n"},
};

bool HasDictionary() { return !ReadFile("/usr/share/hunspell/en_US.aff").empty(); }

RunResult CheckWithEnglish(const ScratchDir& dir, std::vector<std::string> args) {
  setenv("DICPATH", "", 1);
  args.insert(args.begin(), {"--check", "--lang=en_US", "/C"});
  return RunQuorvane(dir.path(), args);
}

TEST(CheckSplits, WordsPartWhereEnglishPartsThem) {
  if (!HasDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  for (const SplitCase& c : kCases) {
    ScratchDir dir;
    dir.Write(c.Name, c.Source);
    const RunResult run = CheckWithEnglish(dir, {c.Name});
    EXPECT_EQ(run.Out, c.Out) << c.What;
  }
}

// A joined word stands in two places, so no replacement is offered for it:
// none in the text's suggestions, and no fix in SARIF; the word read alone
// has them.
TEST(CheckSplits, AJoinedWordIsOfferedNoReplacement) {
  if (!HasDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"recie-\"\r\nPRINT \"ved\"\r\nPRINT \"recieved\"\r\n");
  RunResult run = CheckWithEnglish(dir, {"--suggest=1", "P.BAS"});
  EXPECT_EQ(run.Out, "P.BAS:1:8: recieved\nP.BAS:3:8: recieved (received)\n");
  run = CheckWithEnglish(dir, {"--suggest=1", "--format=sarif", "P.BAS"});
  const nlohmann::json results = nlohmann::json::parse(run.Out)["runs"][0]["results"];
  ASSERT_EQ(results.size(), 2u) << run.Out;
  const nlohmann::json region = results[0]["locations"][0]["physicalLocation"]["region"];
  EXPECT_EQ(region["startLine"], 1);
  EXPECT_EQ(region["startColumn"], 8);
  EXPECT_EQ(region["endColumn"], 13);
  EXPECT_FALSE(results[0].contains("fixes")) << results[0];
  EXPECT_TRUE(results[1].contains("fixes")) << results[1];
}

}  // namespace
}  // namespace quorvane::testing
