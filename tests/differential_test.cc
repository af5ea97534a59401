// The real reader, line loop and scanner against the plain extractor, on
// generated text made of the pieces their rules react to.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "extract/line_loop.h"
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

// The spell check's view of a source: the records rebuilt from the items
// that a collecting scan notes, and each item's bytes placed on the
// physical lines, as the plain splitting of the source has them.
TEST(Differential, CollectedItemsAndTheirPlacesMatchThePlainRules) {
  std::mt19937 random(20240603);
  MemoryFile source;
  for (int i = 0; i < 5000; ++i) {
    const std::string bytes = RandomText(random, 60);
    const std::vector<std::string> physical = PlainPhysicalLines(bytes);
    source.Fill(bytes);
    ScanState state;
    state.CommentSwitch = 1;
    state.CollectItems = true;
    state.Source = SourceOf(source.handle());
    std::string records;
    while (!AtEndOfSource(state.Source)) {
      ReadLogicalLine(state);
      ++state.LineNumber;
      state.Items.clear();
      ScanLine(state);
      for (const LineItem& item : state.Items) {
        const std::string text(state.LogicalLine.substr(item.offset, item.length));
        records += std::to_string(state.LineNumber) + ": " +
                   (item.comment ? text : "\"" + text + "\"") + "\r\n";
        for (std::size_t at = item.offset; at < item.offset + item.length; ++at) {
          const PhysicalPlace place = PlaceInSource(state, at);
          ASSERT_GE(place.line, 1);
          ASSERT_LE(static_cast<std::size_t>(place.line), physical.size());
          const std::string& line = physical[static_cast<std::size_t>(place.line - 1)];
          ASSERT_GE(place.column, 1u);
          ASSERT_LE(place.column, line.size()) << ::testing::PrintToString(bytes) << " at " << at;
          ASSERT_EQ(line[place.column - 1], state.LogicalLine[at])
              << ::testing::PrintToString(bytes) << " at " << at;
        }
      }
    }
    ASSERT_EQ(records, PlainExtract(bytes, true)) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace quorvane::testing
