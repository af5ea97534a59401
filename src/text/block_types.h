// The plain types and constants of the block classifier. The kernels,
// built once for each path (block_masks_kernel.h, lone_lf_kernel.h),
// include this header and no other of the project: it defines no inline
// function of external linkage, so that no copy of one built for AVX2 can
// be the one the linker keeps for the whole program. The helpers that read
// the masks are in block_masks.h.
#ifndef QUORVANE_TEXT_BLOCK_TYPES_H_
#define QUORVANE_TEXT_BLOCK_TYPES_H_

#include <cstddef>
#include <cstdint>

namespace quorvane {

inline constexpr std::size_t kBlockSize = 64;
// A block is classified from its own bytes and the two after it, so that a
// word of three bytes, and a byte before a line end, are marked at their
// first byte.
inline constexpr std::size_t kBlockReadSize = kBlockSize + 2;

// What the classifier is told to find besides the line end: the caller's
// rules name the bytes, and the classifier knows nothing of what they mean.
struct BytePattern {
  char Bytes[2];       // each marked where it stands
  char Word[3];        // ASCII letters in lower case, found in any case
  char BeforeLineEnd;  // marked where it stands right before a line end
};

// Bit i of each mask stands for byte i of the block. (Left unset when
// made: the classifier sets every mask, and arrays of them are made often.)
struct BlockMasks {
  std::uint64_t LineEnd;   // the byte that ends a line
  std::uint64_t Bytes[2];  // BytePattern::Bytes, in its order
  std::uint64_t Word;      // the first byte of BytePattern::Word
  std::uint64_t BeforeLineEnd;
  std::uint64_t Any;  // any byte of the four masks above
};

// The vector path needs AVX2; the portable path runs on any processor (with
// SSE2 on x86-64, and byte by byte elsewhere or in a build without the
// vector paths); the byte path is byte by byte in every build, so that the
// code of other processors runs and is tested on this one. All three give
// the same masks.
enum class BlockClassifier { kVector, kPortable, kBytes };

}  // namespace quorvane

#endif  // QUORVANE_TEXT_BLOCK_TYPES_H_
