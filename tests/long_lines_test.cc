// Long logical lines end to end: the memory of a run follows its longest
// logical line (at most 1.25 times it, and 16 MiB more), in extraction and
// in the spell check, and a long literal is checked as a short one is.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

// AddressSanitizer pads every block and keeps freed ones in quarantine, so
// a build with it takes memory the tool as built for use does not: there
// the bound is not asked, the rest of each case is.
// GCC says so with __SANITIZE_ADDRESS__, Clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsTheSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsTheSanitizers = true;
#else
constexpr bool kMemoryIsTheSanitizers = false;
#endif
#else
constexpr bool kMemoryIsTheSanitizers = false;
#endif

// A source written a piece at a time, so that the test's own memory (which
// a run starts with a copy of) stays small.
struct Piece {
  std::string Bytes;
  std::size_t Times;
};

void WritePieces(const std::string& path, const std::vector<Piece>& pieces) {
  std::ofstream out(path, std::ios::binary);
  for (const Piece& piece : pieces) {
    for (std::size_t i = 0; i < piece.Times; ++i) out << piece.Bytes;
  }
}

long OwnPeakKib() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long BoundKib(std::size_t longest_line) {
  return OwnPeakKib() + static_cast<long>(longest_line / 1024 * 5 / 4) + 16 * 1024;
}

struct LongCase {
  const char* Name;
  std::vector<Piece> Source;
  std::size_t LongestLine;  // the longest logical line, its marks and all
  bool Check;               // the spell check rather than extraction
  int Status = 0;
};

const std::size_t kMb = 1u << 20;

const LongCase kLongCases[] = {
    {"UnderscoreLfLines", {{"_\n", 20 * kMb}, {"'x\n", 1}}, 20 * kMb + 2, false},
    {"UnderscoreCrLfLines", {{"_\r\n", 14 * kMb}, {"'x\r\n", 1}}, 14 * kMb + 2, false},
    {"OneLongLine",
     {{"PRINT \"", 1}, {"a", 30 * kMb}, {"\" ' ", 1}, {"b", 30 * kMb}, {"\r\n", 1}},
     60 * kMb + 11,
     false},
    // An item for every few bytes: the records are written as they are
    // found, not gathered for the whole line.
    {"ManyShortLiterals", {{"PRINT ", 1}, {"\"ab\";", 4 * kMb}, {"\r\n", 1}}, 20 * kMb + 6, false},
    {"ContinuedLinesOfALiteralEach",
     {{"PRINT \"abc\"; X _\r\n", 2 * kMb}, {"\r\n", 1}},
     34 * kMb,
     false},
    {"CheckedUnderscoreLines", {{"_\n", 20 * kMb}, {"'x\n", 1}}, 20 * kMb + 2, true},
    // A comment over them all: its continuation marks are many too.
    {"CheckedCommentOverUnderscoreLines",
     {{"' ab", 1}, {"_\n", 20 * kMb}, {"cd\n", 1}},
     20 * kMb + 6,
     true},
    {"CheckedLongLiteral",
     {{"PRINT \"", 1}, {"hello ", 8 * kMb}, {"\"\r\n", 1}},
     48 * kMb + 8,
     true},
    // Text in a code page, and text with no blank at all, are cut too.
    {"CheckedLongCodePageLiteral",
     {{"PRINT \"", 1}, {"caf\x82 ", 8 * kMb}, {"\"\r\n", 1}},
     40 * kMb + 8,
     true},
    {"CheckedLongRunWithoutBlanks",
     {{"PRINT \"", 1}, {"\xC3\xA9", 20 * kMb}, {"\"\r\n", 1}},
     40 * kMb + 8,
     true,
     1},
    // A literal on each of a million continued lines, and 800,000 short
    // literals on one: the check takes their items, and their roles, a
    // batch at a time, not for the whole line.
    {"CheckedContinuedLiteralLines",
     {{"PRINT \"a\"", 1}, {" + _\n  \"hello text\"", 1000000}, {"\n", 1}},
     19000010,
     true},
    {"CheckedManyShortLiterals",
     {{"PRINT \"hello\"", 1}, {";\"hi\"", 800000}, {"\n", 1}},
     4000012,
     true},
    // Findings of 24 bytes for every 6 of the line: they are handed on as
    // they come, not kept for the whole line.
    {"CheckedLongMisspelledLiteral",
     {{"PRINT \"", 1}, {"wrold ", 2 * kMb}, {"\"\r\n", 1}},
     12 * kMb + 8,
     true,
     1},
};

void PrintTo(const LongCase& c, std::ostream* out) { *out << c.Name; }

class LongLine : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongLine, TakesMemoryInProportionToTheLongestLine) {
  const LongCase& c = GetParam();
  ScratchDir dir;
  WritePieces(dir / "L.BAS", c.Source);
  const long bound = BoundKib(c.LongestLine);
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  // Standard output goes to a file: the findings may be many.
  const RunOptions output = OutputTo(dir / "out");
  // A long literal of misspelled words alone reads as another language,
  // which would be counted, not reported.
  const RunResult run =
      c.Check ? RunQuorvane(dir.path(),
                            {"--check", "--lang=qv_TEST", "--all-words=language", "/C", "L.BAS"},
                            output)
              : RunQuorvane(dir.path(), {"-q", "L.BAS", "/C"}, output);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, c.Status);
  if (!kMemoryIsTheSanitizers) {
    EXPECT_LE(run.PeakMemoryKib, bound);
  }
}

INSTANTIATE_TEST_SUITE_P(LongLines, LongLine, ::testing::ValuesIn(kLongCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A literal longer than the piece the check takes at a time: the words
// before, across and after where a piece may end are all found, each at
// its column.
TEST(LongLines, CheckFindsTheWordsOfALongLiteralWhereverTheyStand) {
  std::string body;
  std::vector<std::size_t> at;  // where each misspelled word starts in body
  // 262144 bytes make a piece; the word at 262142 stands across them.
  for (const std::size_t near : {0u, 100u, 262136u, 262142u, 262148u, 600000u, 1200000u}) {
    while (body.size() + 6 <= near) body += "hello ";
    body.resize(near, ' ');
    at.push_back(body.size());
    body += "wrold ";
  }
  body += "hello";
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"" + body + "\"\r\n");
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  const RunResult run = RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "P.BAS"});
  std::string expected;
  for (const std::size_t offset : at) {
    expected += "P.BAS:1:" + std::to_string(offset + 8) + ": wrold\n";
  }
  EXPECT_EQ(run.Out, expected);
  EXPECT_EQ(run.Status, 1);
}

// A comment continued over more physical lines than a piece holds, a word
// on each: every word is found, on its own line, wherever a piece ends.
TEST(LongLines, CheckFindsTheWordsOfALongContinuedComment) {
  std::string source = "' ";
  std::string expected;
  for (int line = 1; line <= 60000; ++line) {
    source += "wrold_\r\n";
    expected += "P.BAS:" + std::to_string(line) + ":" + (line == 1 ? "3" : "1") + ": wrold\n";
  }
  ScratchDir dir;
  dir.Write("P.BAS", source + "\r\n");
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  // A comment of misspelled words alone reads as another language; read as
  // BASIC, a comment is not continued.
  const RunResult run = RunQuorvane(
      dir.path(),
      {"--check", "--lang=qv_TEST", "--all-words=language", "--syntax=dos", "/C", "P.BAS"});
  EXPECT_TRUE(run.Out == expected);
  EXPECT_EQ(run.Status, 1);
}

}  // namespace
}  // namespace quorvane::testing
