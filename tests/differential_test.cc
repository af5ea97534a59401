// The real reader, line loop and scanner against the plain extractor, on
// generated text made of the pieces their rules react to.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "extract/scan_state.h"
#include "extract/scanner.h"
#include "memory_file.h"
#include "plain_extractor.h"
#include "real_extractor.h"

namespace quorvane::testing {
namespace {

using namespace std::string_literals;

const std::string kPieces[] = {
    "\"", "\"", "\"", "'", "'", "REM", "rem", "rEm", "RE", "M", "_", "_",
    "\r", "\n", "\r\n", "\0"s, "\x1a", " ", "a", "PRINT ", "\xff",
};

std::string RandomText(std::mt19937& random, int most_pieces) {
  std::uniform_int_distribution<int> count(0, most_pieces);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::string text;
  for (int n = count(random); n > 0; --n) text += kPieces[pick(random)];
  return text;
}

std::string RealScan(const std::string& line, std::int64_t number, bool comments,
                     MemoryFile& extract) {
  extract.Fill("");
  ScanState state;
  state.CommentSwitch = comments ? 1 : 0;
  state.LineNumber = number;
  state.LogicalLine = line;
  state.Extract.handle = extract.Duplicate();
  ScanLine(state);
  EXPECT_EQ(CloseExtract(state.Extract), 0);
  return extract.Contents();
}

TEST(Differential, ScannerMatchesThePlainRulesOnGeneratedLines) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::int64_t> number(1, std::numeric_limits<std::int64_t>::max());
  MemoryFile extract;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = RandomText(random, 30);
    const std::int64_t at = i % 2 == 0 ? i + 1 : number(random);
    for (bool comments : {false, true}) {
      ASSERT_EQ(RealScan(line, at, comments, extract), PlainScan(line, at, comments))
          << ::testing::PrintToString(line) << (comments ? " with comments" : "");
    }
  }
}

TEST(Differential, ReaderAndLineLoopMatchThePlainRulesOnGeneratedSources) {
  std::mt19937 random(20240602);
  MemoryFile source;
  MemoryFile extract;
  for (int i = 0; i < 5000; ++i) {
    const std::string bytes = RandomText(random, 60);
    for (bool comments : {false, true}) {
      source.Fill(bytes);
      ASSERT_EQ(RealExtract(source.handle(), comments, extract), PlainExtract(bytes, comments))
          << ::testing::PrintToString(bytes) << (comments ? " with comments" : "");
    }
  }
}

}  // namespace
}  // namespace quorvane::testing
