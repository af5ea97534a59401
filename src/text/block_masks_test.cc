#include "text/block_masks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "classifier_paths.h"

namespace quorvane {
namespace {

using testing::BlockClassifiers;

bool Folds(char byte, char upper) { return byte == upper || byte == upper + ('a' - 'A'); }

// The masks as the rules state them, a byte at a time.
BlockMasks MasksByRule(const std::string& bytes, char line_end) {
  BlockMasks masks{};
  for (std::size_t at = 0; at < kBlockSize; ++at) {
    const std::uint64_t bit = std::uint64_t{1} << at;
    if (bytes[at] == line_end) masks.line_end |= bit;
    if (bytes[at] == '"') masks.quote |= bit;
    if (bytes[at] == '\'') masks.apostrophe |= bit;
    if (Folds(bytes[at], 'R') && Folds(bytes[at + 1], 'E') && Folds(bytes[at + 2], 'M')) {
      masks.rem |= bit;
    }
    if (bytes[at] == '_' && bytes[at + 1] == line_end) masks.continued |= bit;
  }
  return masks;
}

void ExpectSameMasks(const BlockMasks& got, const BlockMasks& want, const std::string& bytes) {
  EXPECT_EQ(got.line_end, want.line_end) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.quote, want.quote) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.apostrophe, want.apostrophe) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.rem, want.rem) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.continued, want.continued) << ::testing::PrintToString(bytes);
  EXPECT_EQ(got.events, want.quote | want.apostrophe | want.rem | want.continued)
      << ::testing::PrintToString(bytes);
}

TEST(BlockMasks, EveryPathMarksTheBytesAsTheRulesDo) {
  // Bytes next to the ones looked for, by one bit (r/s, E/e/F, ^/_) or by
  // the case bit only, so that a sloppy comparison shows.
  const std::string alphabet = "\"'rRsSeEfFmMnN_^\r\n\x0d\x8d\xd2\xf2 ";
  std::mt19937 random(64);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(3 * kBlockSize + 2, ' ');
    for (char& byte : bytes) byte = alphabet[pick(random)];
    for (char line_end : {'\r', '\n'}) {
      for (BlockClassifier path : BlockClassifiers()) {
        BlockMasks masks[3];
        ClassifyBlocks(path, bytes.data(), 3, line_end, masks);
        for (std::size_t block = 0; block < 3; ++block) {
          ExpectSameMasks(masks[block],
                          MasksByRule(bytes.substr(block * kBlockSize, kBlockReadSize), line_end),
                          bytes);
        }
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(BlockMasks, RemAndContinuationAreSeenAcrossTheBlockEnd) {
  struct Case {
    std::size_t at;
    std::string bytes;
    std::uint64_t rem, continued;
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
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    for (BlockClassifier path : BlockClassifiers()) {
      BlockMasks masks;
      ClassifyBlocks(path, bytes.data(), 1, '\r', &masks);
      EXPECT_EQ(masks.rem, c.rem) << c.at << " " << c.bytes;
      EXPECT_EQ(masks.continued, c.continued) << c.at << " " << c.bytes;
    }
  }
}

TEST(BlockMasks, FindMarkCountsFromOneAsTheTextSearches) {
  const std::uint64_t marks = (std::uint64_t{1} << 0) | (std::uint64_t{1} << 5) | (std::uint64_t{1} << 63);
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
