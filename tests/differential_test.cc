// The real reader, line loop and scanner against the plain extractor, on
// generated text made of the pieces their rules react to.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "basic/line_loop.h"
#include "basic/markers.h"
#include "basic/record_writer.h"
#include "basic/scanner.h"
#include "basic/source_reading.h"
#include "classifier_paths.h"
#include "memory_file.h"
#include "plain_extractor.h"
#include "real_extractor.h"

namespace quorvane::testing {
namespace {

using namespace std::string_literals;

const std::string kPieces[] = {
    "\"", "\"", "\"", "'",    "'",   "REM",  "rem", "rEm", "RE",     "M",    "_",
    "_",  "\r", "\n", "\r\n", "\0"s, "\x1a", " ",   "a",   "PRINT ", "\xff",
};

std::string RandomText(std::mt19937& random, int most_pieces) {
  std::uniform_int_distribution<int> count(0, most_pieces);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::string text;
  for (int n = count(random); n > 0; --n) text += kPieces[pick(random)];
  return text;
}

// The masks the reader hands the scanner for a line shorter than two
// blocks: the line's own bytes classified, every bit past it clear.
LineMasks MasksOfLine(const std::string& line, BlockClassifier classifier) {
  std::string blocks = line;
  blocks.resize(2 * kBlockSize + kBlockReadSize, ' ');
  BlockMasks masks[2];
  ClassifyBlocks(classifier, blocks.data(), 2, '\r', kMarkerPattern, masks);
  LineMasks marks;
  for (std::size_t half = 0; half < 2; ++half) {
    const std::size_t from = half * kBlockSize;
    const std::uint64_t in_line = line.size() > from ? LowBits(line.size() - from) : 0;
    marks.Quote[half] = masks[half].Bytes[kQuoteBits] & in_line;
    marks.Apostrophe[half] = masks[half].Bytes[kApostropheBits] & in_line;
    marks.Rem[half] = masks[half].Word & in_line;
  }
  return marks;
}

// The scanner on line, searching its masks when there are any, else
// classifying its blocks itself. The line stands, as in the reader's
// buffer, where a block and two bytes may be read past it.
std::string RealScan(const std::string& line, std::int64_t number, bool comments,
                     MemoryFile& extract, const LineMasks* masks = nullptr) {
  extract.Fill("");
  const std::string buffer = line + std::string(kBlockReadSize, ' ');
  const LineBytes bytes{std::string_view(buffer.data(), line.size()), masks,
                        buffer.data() + buffer.size()};
  ExtractFile written;
  written.Handle = extract.Duplicate();
  RecordWriter writer(written);
  writer.LineNumber = number;
  ScanLine(bytes, {Syntax::kDos, comments}, writer);
  EXPECT_EQ(CloseExtract(written), 0);
  return extract.Contents();
}

// The lines are made alike in every shard, each shard scanning a quarter of
// them, so that the shards run at once and together scan every line.
class ScannerOnGeneratedLines : public ::testing::TestWithParam<int> {};

constexpr int kScannerShards = 4;

TEST_P(ScannerOnGeneratedLines, MatchesThePlainRules) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::int64_t> number(1, std::numeric_limits<std::int64_t>::max());
  MemoryFile extract;
  for (int i = 0; i < 20000; ++i) {
    // Every other line is long enough to reach into a second block.
    const std::string line = RandomText(random, i % 2 == 0 ? 30 : 70);
    const std::int64_t at = i % 2 == 0 ? i + 1 : number(random);
    if (i % kScannerShards != GetParam()) continue;
    for (bool comments : {false, true}) {
      const std::string plain = PlainScan(line, at, comments);
      ASSERT_EQ(RealScan(line, at, comments, extract), plain)
          << ::testing::PrintToString(line) << (comments ? " with comments" : "");
      if (line.size() >= 2 * kBlockSize) continue;
      for (BlockClassifier classifier : BlockClassifiers()) {
        const LineMasks masks = MasksOfLine(line, classifier);
        ASSERT_EQ(RealScan(line, at, comments, extract, &masks), plain)
            << ::testing::PrintToString(line) << (comments ? " with comments" : "")
            << " searched in its masks, " << PathName(classifier);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Differential, ScannerOnGeneratedLines,
                         ::testing::Range(0, kScannerShards));

void ExpectRealExtractsArePlain(const std::string& bytes, MemoryFile& source, MemoryFile& extract) {
  for (BlockClassifier classifier : BlockClassifiers()) {
    for (bool comments : {false, true}) {
      source.Fill(bytes);
      ASSERT_EQ(RealExtract(source.handle(), comments, extract, classifier),
                PlainExtract(bytes, comments))
          << ::testing::PrintToString(bytes) << (comments ? " with comments" : "") << ", "
          << PathName(classifier);
    }
  }
}

TEST(Differential, ReaderAndLineLoopMatchThePlainRulesOnGeneratedSources) {
  std::mt19937 random(20240602);
  MemoryFile source;
  MemoryFile extract;
  for (int i = 0; i < 5000 && !HasFatalFailure(); ++i) {
    ExpectRealExtractsArePlain(RandomText(random, 60), source, extract);
  }
}

// Lines of up to a few blocks, mostly quiet, so that quiet lines, lines
// searched in their masks and lines longer than a block meet at every
// offset of a block.
// Text of the pieces BASIC's reading of comments reacts to.
// Of the pieces, filler_percent are plain code, so that the markers may
// also stand far apart.
std::string RandomBasicText(std::mt19937& random, int most_pieces, int filler_percent = 0) {
  static const std::string kBasicPieces[] = {
      "\"", "\"", "'", "REM",  "rem ", "REMARK", "Rem", ":",      ": ", "THEN ", "ELSE", "10 ",
      "7",  "_",  "_", "\r\n", "\n",   " ",      "x",   "PRINT ", "a.", "\t",    "\x1a",
  };
  std::uniform_int_distribution<int> count(0, most_pieces);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kBasicPieces) - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  std::string text;
  for (int n = count(random); n > 0; --n) {
    text += percent(random) < filler_percent ? "x1 = y + 2 " : kBasicPieces[pick(random)];
  }
  return text;
}

TEST(Differential, TheBasicReadingMatchesItsPlainModel) {
  std::mt19937 random(20261224);
  MemoryFile source;
  MemoryFile extract;
  for (int round = 0; round < 5000; ++round) {
    const std::string bytes = RandomBasicText(random, 40);
    for (const bool comments : {false, true}) {
      source.Fill(bytes);
      ASSERT_EQ(
          RealExtract(source.handle(), comments, extract, FastestBlockClassifier(), Syntax::kBasic),
          PlainExtractBasic(bytes, comments))
          << ::testing::PrintToString(bytes) << (comments ? " with comments" : "");
    }
  }
}

// Sources long enough that the walk hands out their lines with masks,
// past runs of quiet lines, and lines longer than a block, whose markers
// are read off the masks too.
TEST(Differential, TheBasicReadingOfLongSourcesMatchesItsPlainModel) {
  std::mt19937 random(20261231);
  std::uniform_int_distribution<int> percent(0, 99);
  MemoryFile source;
  MemoryFile extract;
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    for (int part = 0; part < 60; ++part) {
      std::string text = RandomBasicText(random, 40, 80);
      const auto line_end = [](char byte) { return byte == '\r' || byte == '\n'; };
      if (percent(random) < 40) std::erase_if(text, line_end);
      bytes += text;
      for (int quiet = percent(random) % 8; quiet > 0; --quiet) bytes += "\r\nx = x + 1";
      bytes += "\r\n";
    }
    for (const bool comments : {false, true}) {
      source.Fill(bytes);
      ASSERT_EQ(
          RealExtract(source.handle(), comments, extract, FastestBlockClassifier(), Syntax::kBasic),
          PlainExtractBasic(bytes, comments))
          << ::testing::PrintToString(bytes) << (comments ? " with comments" : "");
    }
  }
}

TEST(Differential, QuietAndLongLinesMatchThePlainRules) {
  std::mt19937 random(20240603);
  std::uniform_int_distribution<int> length(0, 150);
  std::uniform_int_distribution<int> percent(0, 99);
  const std::string line_ends[] = {"\r\n", "\r\n", "\n", "\r"};
  MemoryFile source;
  MemoryFile extract;
  for (int i = 0; i < 1000 && !HasFatalFailure(); ++i) {
    std::string bytes;
    for (int line = percent(random); line > 0; --line) {
      for (int n = length(random); n > 0; --n) {
        bytes += percent(random) < 2 ? RandomText(random, 1) : std::string(1, 'a' + n % 26);
      }
      bytes += line_ends[percent(random) % 4];
    }
    ExpectRealExtractsArePlain(bytes, source, extract);
  }
}

// Lines of many blocks, continued or not, which the scanner classifies
// itself a batch at a time: the markers meet the ends of the blocks and
// of the batches, and lie far apart as well as close together.
TEST(Differential, LinesOfManyBlocksMatchThePlainRules) {
  std::mt19937 random(20240605);
  std::uniform_int_distribution<int> pieces(0, 400);
  std::uniform_int_distribution<int> percent(0, 99);
  MemoryFile source;
  MemoryFile extract;
  for (int i = 0; i < 300 && !HasFatalFailure(); ++i) {
    std::string bytes;
    for (int n = pieces(random); n > 0; --n) {
      bytes += percent(random) < 90 ? std::string(static_cast<std::size_t>(percent(random)), 'a')
                                    : RandomText(random, 3);
    }
    ExpectRealExtractsArePlain(bytes, source, extract);
  }
}

// Short records by the hundred thousand fill the extract buffer several
// times, its end falling at every offset of a record. With LF line ends
// and a CR at the end, the lines are read as LF ones at first, the extract
// written out, then dropped and read again as DOS ones.
TEST(Differential, ManyShortRecordsMatchThePlainRules) {
  for (const char* line_end : {"\r\n", "\n"}) {
    std::mt19937 random(20240604);
    std::uniform_int_distribution<int> length(0, 40);
    std::string bytes;
    for (int line = 0; line < 150000; ++line) {
      bytes += "PRINT \"" + std::string(static_cast<std::size_t>(length(random)), 'a') + "\" ' " +
               std::string(static_cast<std::size_t>(length(random)), 'b') + line_end;
    }
    if (*line_end == '\n') bytes += "\r";
    MemoryFile source;
    MemoryFile extract;
    ExpectRealExtractsArePlain(bytes, source, extract);
  }
}

// The spell check's view of a source: the records rebuilt from the items
// of each line, and each item's bytes placed on the
// physical lines, as the plain splitting of the source has them.
TEST(Differential, CollectedItemsAndTheirPlacesMatchThePlainRules) {
  std::mt19937 random(20240603);
  MemoryFile source;
  for (int i = 0; i < 5000; ++i) {
    const std::string bytes = RandomText(random, 60);
    const std::vector<std::string> physical = PlainPhysicalLines(bytes);
    source.Fill(bytes);
    SourceReading state(SourceInput(source.handle()), Syntax::kDos, true);
    std::string records;
    LineItems items;
    while (NextLogicalLine(state)) {  // as the check reads them, quiet lines only counted
      ScanItems(state, items);
      for (const LineItem& item : items.Items) {
        const std::string text(state.Line.Text.substr(item.Offset, item.Length));
        records += std::to_string(state.LineNumber) + ": " +
                   (item.Comment ? text : "\"" + text + "\"") + "\r\n";
        for (std::size_t at = item.Offset; at < item.Offset + item.Length; ++at) {
          const PhysicalPlace place = PlaceInSource(state, at);
          ASSERT_GE(place.Line, 1);
          ASSERT_LE(static_cast<std::size_t>(place.Line), physical.size());
          const std::string& line = physical[static_cast<std::size_t>(place.Line - 1)];
          ASSERT_GE(place.Column, 1u);
          ASSERT_LE(place.Column, line.size()) << ::testing::PrintToString(bytes) << " at " << at;
          ASSERT_EQ(line[place.Column - 1], state.Line.Text[at])
              << ::testing::PrintToString(bytes) << " at " << at;
        }
      }
    }
    ASSERT_EQ(records, PlainExtract(bytes, true)) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace quorvane::testing
