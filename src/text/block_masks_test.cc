#include "text/block_masks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "classifier_paths.h"

namespace quorvane {
namespace {

using testing::BlockClassifiers;

bool Folds(char byte, char lower) { return byte == lower || byte == lower - ('a' - 'A'); }

// Patterns of the shape the rules ask for, and one of other bytes, so that
// nothing of the first is taken for granted.
const BytePattern kPatterns[] = {
    {{'"', '\''}, {'r', 'e', 'm'}, '_'},
    {{'#', 'x'}, {'d', 'i', 'm'}, '\\'},
};

// The masks as the pattern states them, a byte at a time.
BlockMasks MasksByRule(const std::string& bytes, char line_end, const BytePattern& pattern) {
  BlockMasks masks{};
  for (std::size_t at = 0; at < kBlockSize; ++at) {
    const std::uint64_t bit = std::uint64_t{1} << at;
    if (bytes[at] == line_end) masks.LineEnd |= bit;
    for (std::size_t i = 0; i < 2; ++i) {
      if (bytes[at] == pattern.Bytes[i]) masks.Bytes[i] |= bit;
    }
    if (Folds(bytes[at], pattern.Word[0]) && Folds(bytes[at + 1], pattern.Word[1]) &&
        Folds(bytes[at + 2], pattern.Word[2])) {
      masks.Word |= bit;
    }
    if (bytes[at] == pattern.BeforeLineEnd && bytes[at + 1] == line_end) {
      masks.BeforeLineEnd |= bit;
    }
  }
  return masks;
}

void ExpectSameMasks(const BlockMasks& got, const BlockMasks& want, const std::string& bytes) {
  EXPECT_EQ(got.LineEnd, want.LineEnd) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.Bytes[0], want.Bytes[0]) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.Bytes[1], want.Bytes[1]) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.Word, want.Word) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.BeforeLineEnd, want.BeforeLineEnd) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.Any, want.Bytes[0] | want.Bytes[1] | want.Word | want.BeforeLineEnd)
      << ::testing::PrintToString(bytes);
}

TEST(BlockMasks, EveryPathMarksTheBytesOfThePatternAsItStatesThem) {
  // Bytes next to the ones looked for, by one bit (r/s, E/e/F, ^/_, #/",
  // x/y) or by the case bit only, so that a sloppy comparison shows.
  const std::string alphabet = "\"'rRsSeEfFmMnN_^\r\n\x0d\x8d\xd2\xf2 #xXydDiI\\|";
  std::mt19937 random(64);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(3 * kBlockSize + 2, ' ');
    for (char& byte : bytes) byte = alphabet[pick(random)];
    for (const BytePattern& pattern : kPatterns) {
      for (char line_end : {'\r', '\n'}) {
        for (BlockClassifier path : BlockClassifiers()) {
          BlockMasks masks[3];
          ClassifyBlocks(path, bytes.data(), 3, line_end, pattern, masks);
          for (std::size_t block = 0; block < 3; ++block) {
            const std::string own = bytes.substr(block * kBlockSize, kBlockReadSize);
            ExpectSameMasks(masks[block], MasksByRule(own, line_end, pattern), bytes);
          }
        }
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

TEST(BlockMasks, WordAndByteBeforeALineEndAreSeenAcrossTheBlockEnd) {
  struct Case {
    std::size_t At;
    std::string Bytes;
    std::uint64_t Word, BeforeLineEnd;
  };
  const Case cases[] = {
      {62, "rEm", std::uint64_t{1} << 62, 0},
      {63, "REM", std::uint64_t{1} << 63, 0},
      {64, "REM", 0, 0},
      {63, "_\r", 0, std::uint64_t{1} << 63},
      {62, "_\r", 0, std::uint64_t{1} << 62},
      {63, "_\n", 0, 0},
  };
  for (const Case& c : cases) {
    std::string bytes(kBlockReadSize + 2, ' ');
    bytes.replace(c.At, c.Bytes.size(), c.Bytes);
    for (BlockClassifier path : BlockClassifiers()) {
      BlockMasks masks;
      ClassifyBlocks(path, bytes.data(), 1, '\r', kPatterns[0], &masks);
      EXPECT_EQ(masks.Word, c.Word) << c.At << " " << c.Bytes;
      EXPECT_EQ(masks.BeforeLineEnd, c.BeforeLineEnd) << c.At << " " << c.Bytes;
    }
  }
}

TEST(BlockMasks, FindMarkCountsFromOneAsTheTextSearches) {
  const std::uint64_t marks =
      (std::uint64_t{1} << 0) | (std::uint64_t{1} << 5) | (std::uint64_t{1} << 63);
  EXPECT_EQ(FindMark(marks, 1), 1u);
  EXPECT_EQ(FindMark(marks, 2), 6u);
  EXPECT_EQ(FindMark(marks, 7), 64u);
  EXPECT_EQ(FindMark(marks, 64), 64u);
  EXPECT_EQ(FindMark(marks, 65), 0u);
  EXPECT_EQ(FindMark(marks, 0), 0u);
  EXPECT_EQ(FindMark(0, 1), 0u);
}

}  // namespace
}  // namespace quorvane
