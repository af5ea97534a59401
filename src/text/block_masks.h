// The fast layer beneath the reader and the scanner: 64 bytes at a time are
// classified into bit masks, one bit a byte, so that the bytes the rules
// react to are found with a few instructions instead of a search each.
//
// The masks only say where candidates stand; every decision about lines,
// literals and comments is still taken by the rules above, which read the
// bits the way they would otherwise read the results of a search.
#ifndef QUORVANE_TEXT_BLOCK_MASKS_H_
#define QUORVANE_TEXT_BLOCK_MASKS_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#include "text/block_types.h"
#include "text/text.h"

namespace quorvane {

// The vector path where the processor has it, else the portable one.
BlockClassifier FastestBlockClassifier();

// Classifies count blocks one after another from bytes on, reading up to
// kBlockReadSize bytes from the start of the last.
void ClassifyBlocks(BlockClassifier classifier, const char* bytes, std::size_t count, char line_end,
                    const BytePattern& pattern, BlockMasks* masks);

// The bits below bit count: the first count bytes of a block.
inline std::uint64_t LowBits(std::size_t count) {
  return count >= kBlockSize ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// The bits of the 64 bytes from offset on, put together from the masks of
// the two blocks they overlap.
// (Shifting high by 64 - offset in two steps keeps an offset of 0 defined.)
inline std::uint64_t JoinBits(std::uint64_t low, std::uint64_t high, std::size_t offset) {
  return low >> offset | high << 1 << (kBlockSize - 1 - offset);
}

// The number of bytes marked. The instruction that counts bits is not on
// every processor, and a loop a bit would guess wrong at its end on most
// lines.
inline std::size_t CountMarks(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
}

// The first marked byte at or after start, counted from 1 as the text
// searches count, or 0: FindByte on a block's mask.
inline Position FindMark(std::uint64_t marks, Position start) {
  if (start < 1 || start > kBlockSize) return 0;
  const std::uint64_t ahead = marks >> (start - 1);
  return ahead == 0 ? 0 : start + static_cast<Position>(std::countr_zero(ahead));
}

// FindMark over the two masks of a line of 64 to 127 bytes.
inline Position FindWideMark(const std::uint64_t (&marks)[2], Position start) {
  if (const Position near = FindMark(marks[0], start)) return near;
  const Position far = FindMark(marks[1], start > kBlockSize ? start - kBlockSize : 1);
  return far == 0 ? 0 : far + kBlockSize;
}

}  // namespace quorvane

#endif  // QUORVANE_TEXT_BLOCK_MASKS_H_
