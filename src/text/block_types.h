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
// A block is classified from its own bytes and the two after it, so that
// "REM" and "_" before a line end are marked at their first byte.
inline constexpr std::size_t kBlockReadSize = kBlockSize + 2;

// Bit i of each mask stands for byte i of the block. A plain aggregate,
// without member initializers that would give it an inline constructor:
// "BlockMasks masks{};" makes one with no marks.
struct BlockMasks {
  std::uint64_t line_end;    // the byte that ends a line
  std::uint64_t quote;       // '"'
  std::uint64_t apostrophe;  // '\''
  std::uint64_t rem;         // the first byte of "REM" in any case
  std::uint64_t continued;   // "_" right before a line end
  // Any of the four above: the bytes that give a line something to extract
  // or join it to the next.
  std::uint64_t events;
};

// The vector path needs AVX2; the portable path runs on any processor (with
// SSE2 on x86-64, and byte by byte elsewhere or in a build without the
// vector paths) and gives the same masks.
enum class BlockClassifier { kVector, kPortable };

}  // namespace quorvane

#endif  // QUORVANE_TEXT_BLOCK_TYPES_H_
