#include "check/literal_roles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

TEST(LiteralRoles, CommandStrings) {
  for (const char* music :
       {"t120 o3 l8 cdefgab", "mlb-8>mnd8", "O3MLB-4.MNB-4O4D8", "T255 L16 O3 C O2 GEDC",
        "MBT180O2P2P8L8GGGL2E-P24P8L8FFFL2D", "c d e", "a#4 b-8. p4"}) {
    EXPECT_TRUE(IsMusic(music)) << music;
  }
  for (const char* no : {"", "hello", "t120 the", "MX", "o", "cdefgx"})
    EXPECT_FALSE(IsMusic(no)) << no;
  for (const char* drawing :
       {"BU", "C4 TA45 ruld", "M100,50", "BM+10,-5 U20 R20 D20 L20", "nu5 nd5 P1,2", "S8A1"}) {
    EXPECT_TRUE(IsDrawing(drawing)) << drawing;
  }
  for (const char* no : {"", "B", "TB", "C", "M10", "the cat", "hello"})
    EXPECT_FALSE(IsDrawing(no)) << no;
}

// The items of a line whose literals have no quote inside and whose
// comment, if any, starts with the first apostrophe outside them.
std::vector<LineItem> ItemsOf(std::string_view line) {
  std::vector<LineItem> items;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '\'') {
      items.push_back({at, line.size() - at, true, 1});
      break;
    }
    if (line[at] != '"') continue;
    const std::size_t end = std::min(line.find('"', at + 1), line.size());
    items.push_back({at + 1, end - at - 1, false, 0});
    at = end;
  }
  return items;
}

using enum LiteralRole;

TEST(LiteralRoles, OfEachLiteralOfALine) {
  const std::pair<std::string_view, std::vector<LiteralRole>> cases[] = {
      {"PLAY \"cde\": DRAW \"U4\"", {kMusic, kDrawing}},
      {"IF A$ = \"NAV\" OR \"X1\" <> B$ THEN PRINT \"NAV\" ELSE A$ = \"Ok\"",
       {kCompared, kCompared, kProse, kProse}},
      {"A$ = \"Ok\": B = (A$ = \"No\")", {kProse, kCompared}},
      {"IF A$ = \"Two words\" THEN 10", {kProse}},
      {"CASE \"GETDIR\", \"AB\" TO \"CD\"", {kCompared, kCompared, kCompared}},
      {"p = INSTR(UCASE$(\"KQkq\"), c$): m$ = MID$(\"JanFeb\", i, 3): n$ = MID$(x$, 1, \"Nope\")",
       {kSearched, kSearched, kProse}},
      {"OPEN \"O\", #1, \"DATA FILE.TXT\": NAME \"a\" AS \"b\"",
       {kFileName, kFileName, kFileName, kFileName}},
      {"h& = _SNDOPEN(dir$ + \"boom\"): i& = LoadFont(\"serif\", 12)", {kFileName, kFileName}},
      {"name = \"Bob\": PRINT \"Y\"; \"Hello\"", {kProse, kLetter, kProse}},
      {"f$ = \"lvl\" + STR$(n) + \".dat\": g$ = \"Saved to \" + f$ + \".txt\"",
       {kFileName, kFileName, kProse, kFileName}},
      {"10 PRINT \"YES\": IF K$ = \"YES\" THEN 20 ' \"no\"", {kProse, kCompared}},
  };
  for (const auto& [line, expected] : cases) {
    ProgramRoles program;
    const std::vector<LineItem> items = ItemsOf(line);
    std::vector<LiteralRole> roles;
    FindLiteralRoles(line, items, program, roles);
    std::vector<LiteralRole> literal_roles;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i].Comment) literal_roles.push_back(roles[i]);
    }
    EXPECT_EQ(literal_roles, expected) << line;
  }
}

// What one line does holds for the whole program: a variable given to
// PLAY, a file function, INSTR or MID$, compared with a literal, or a
// parameter of a SUB that is one of those.
TEST(LiteralRoles, ThroughTheProgramsVariables) {
  ProgramRoles program;
  for (std::string_view line :
       {"PLAY tune$", "OPEN f$ FOR INPUT AS #1", "IF menu(i).ident = \"X\" THEN 10",
        "SELECT CASE k$", "SUB Fetch (n, file$)", "h = _LOADIMAGE(file$)",
        "p = INSTR(keys$, c$)"}) {
    ReadProgramRoles(line, ItemsOf(line), program);
  }
  EXPECT_TRUE(program.Plays);
  EXPECT_FALSE(program.Draws);
  const std::pair<std::string_view, std::vector<LiteralRole>> cases[] = {
      {"tune$ = \"cdefg\": tune$ = \"Hello there\": tune$ = \"hello\"", {kMusic, kProse, kProse}},
      {"f$ = \"GAMEDAT\": f$ = \"My Game\"", {kFileName, kProse}},
      {"m(2).ident = \"SAVEA\": k$ = \"GETDIR\": keys$ = \"KQkq\"",
       {kCompared, kCompared, kSearched}},
      {"Fetch 1, \"hero\": CALL Fetch(2, \"foe\"): Fetch \"x y\", \"a b\"",
       {kFileName, kFileName, kProse, kProse}},
  };
  for (const auto& [line, expected] : cases) {
    const std::vector<LineItem> items = ItemsOf(line);
    std::vector<LiteralRole> roles;
    FindLiteralRoles(line, items, program, roles);
    EXPECT_EQ(roles, expected) << line;
  }
}

// A line read for roles in batches of items gives each literal the role
// the whole line's reading gives it, and so does the program's reading;
// a statement longer than the reading's room is read in windows, each of
// which has its head (the statement's first word, PLAY) and the literal
// beside it.
TEST(LiteralRoles, ReadInBatchesAsWhole) {
  std::string line = "OPEN f$ FOR INPUT AS #1";
  for (int i = 0; i < 1500; ++i) {
    line += ": IF a$ = \"NAV\" THEN PRINT \"Nav\"; \"x\" ELSE f$ = \"level\" + \".dat\"";
  }
  line += ": PLAY \"cde\"";
  for (int i = 0; i < 40000; ++i) line += " + x + \"cde\" + \"hello\"";
  line += " ' \"no\"";
  const std::vector<LineItem> items = ItemsOf(line);
  ProgramRoles whole;
  ReadProgramRoles(line, items, whole);
  std::vector<LiteralRole> expected;
  FindLiteralRoles(line, items, whole, expected);

  ProgramRoles program;
  RoleReading& reading = program.Reading;
  StartRoleReading(line, reading);
  std::vector<LineItem> batch;
  const auto read_batches = [&] {
    for (std::size_t from = 0; from < items.size(); from += kItemsAtATime) {
      batch.assign(items.begin() + static_cast<std::ptrdiff_t>(from),
                   items.begin() +
                       static_cast<std::ptrdiff_t>(std::min(items.size(), from + kItemsAtATime)));
      ReadRoleItems(batch, program, reading);
    }
    EndRoleReading(program, reading);
  };
  read_batches();
  EXPECT_EQ(program.Plays, whole.Plays);
  EXPECT_EQ(program.Variables, whole.Variables);

  std::vector<LiteralRole> roles(items.size(), kProse);
  reading.Found = [](void* to, std::size_t item, LiteralRole role) {
    (*static_cast<std::vector<LiteralRole>*>(to))[item] = role;
  };
  reading.To = &roles;
  StartRoleReading(line, reading);
  read_batches();
  EXPECT_EQ(roles, expected);
  // In the last window, PLAY's literals, the statement's head far before.
  EXPECT_EQ(roles[items.size() - 3], kMusic);
  EXPECT_EQ(roles[items.size() - 2], kMusic);
  EXPECT_EQ(roles[0], kCompared);
  EXPECT_EQ(roles[3], kFileName);
}

TEST(StatementRoles, TheTableIsBasics) {
  EXPECT_EQ(FindStatementRole("play")->Role, kMusic);
  EXPECT_EQ(FindStatementRole("_SndOpen")->Role, kFileName);
  EXPECT_EQ(FindStatementRole("SndOpen")->Role, kFileName);  // $NOPREFIX
  EXPECT_EQ(FindStatementRole("Mid$")->Place, RolePlace::kFirstArgument);
  EXPECT_EQ(FindStatementRole("MID"), nullptr);
  EXPECT_EQ(FindStatementRole("PRINT"), nullptr);
  EXPECT_EQ(FindStatementRole("instrREV")->Name, "_INSTRREV");
  EXPECT_EQ(FindStatementRole("_PLAY"), nullptr);  // only QB64's names go without "_"
  EXPECT_EQ(FindStatementRole("LOADIMAGES"), nullptr);
  EXPECT_TRUE(ComparesThroughout("If"));
  EXPECT_FALSE(ComparesThroughout("LET"));
  EXPECT_TRUE(ShowsItsLiterals("PrintString"));
  EXPECT_FALSE(ShowsItsLiterals("OPEN"));
}

}  // namespace
}  // namespace quorvane
