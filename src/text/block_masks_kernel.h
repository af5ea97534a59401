// The classification of blocks, compiled once for each path: block_masks.cc
// builds it for the portable path and block_masks_avx2.cc, built for AVX2,
// for the vector path. Everything here has internal linkage, so that no
// function built for AVX2 can stand in for one of the portable path.
#ifndef QUORVANE_TEXT_BLOCK_MASKS_KERNEL_H_
#define QUORVANE_TEXT_BLOCK_MASKS_KERNEL_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/block_types.h"

namespace quorvane {

// The vector path: classifies count blocks, with AVX2.
void ClassifyBlocksAvx2(const char* bytes, std::size_t count, char line_end,
                        const BytePattern& pattern, BlockMasks* masks);

namespace {

// Masks start from this copy: the masks of a block are set in full.
constexpr BlockMasks kNoMarks = {0, {0, 0}, 0, 0, 0};

// The word is of ASCII letters only, so "R" and "r" fold together through
// the bit that tells the cases apart.
constexpr char kCaseBit = 0x20;

// The bytes looked for, held by value while the blocks are classified: the
// masks written meanwhile could otherwise be taken to change them.
struct Sought {
  char LineEnd;
  BytePattern Pattern;
};

// Byte by byte: the path of processors without the vector extensions known
// here, and of any build asked for it at run time.
inline bool Folds(char byte, char lower) { return (byte | kCaseBit) == lower; }

inline BlockMasks ClassifyBlockByBytes(const char* bytes, const Sought& sought) {
  const BytePattern& pattern = sought.Pattern;
  BlockMasks masks = kNoMarks;
  for (std::size_t at = 0; at < kBlockSize; ++at) {
    const std::uint64_t bit = std::uint64_t{1} << at;
    const char byte = bytes[at];
    if (byte == sought.LineEnd) masks.LineEnd |= bit;
    if (byte == pattern.Bytes[0]) masks.Bytes[0] |= bit;
    if (byte == pattern.Bytes[1]) masks.Bytes[1] |= bit;
    if (Folds(byte, pattern.Word[0]) && Folds(bytes[at + 1], pattern.Word[1]) &&
        Folds(bytes[at + 2], pattern.Word[2])) {
      masks.Word |= bit;
    }
    if (byte == pattern.BeforeLineEnd && bytes[at + 1] == sought.LineEnd) {
      masks.BeforeLineEnd |= bit;
    }
  }
  return masks;
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(QUORVANE_BYTE_KERNEL)

// GCC and Clang vector extensions: a part of a block as a vector, compared
// with a byte as a whole, as wide as the instructions the file is built for.
#if defined(__AVX2__)
using Bytes = char __attribute__((vector_size(32)));
#else
using Bytes = char __attribute__((vector_size(16)));  // SSE2, on every x86-64
#endif

inline void Load(const char* bytes, Bytes& vector) { std::memcpy(&vector, bytes, sizeof vector); }

// One bit a byte from the top bit of each byte of a comparison.
inline std::uint64_t BitsOf(const Bytes& compared) {
#if defined(__AVX2__)
  return static_cast<std::uint32_t>(__builtin_ia32_pmovmskb256(compared));
#else
  return static_cast<std::uint16_t>(__builtin_ia32_pmovmskb128(compared));
#endif
}

// The masks of one part, put where it stands in the block.
inline void ClassifyPart(const char* bytes, const Sought& sought, unsigned shift,
                         BlockMasks& masks) {
  const BytePattern& pattern = sought.Pattern;
  Bytes here, next, after_next;
  Load(bytes, here);
  Load(bytes + 1, next);
  Load(bytes + 2, after_next);
  masks.LineEnd |= BitsOf(here == sought.LineEnd) << shift;
  masks.Bytes[0] |= BitsOf(here == pattern.Bytes[0]) << shift;
  masks.Bytes[1] |= BitsOf(here == pattern.Bytes[1]) << shift;
  masks.Word |=
      BitsOf(((here | kCaseBit) == pattern.Word[0]) & ((next | kCaseBit) == pattern.Word[1]) &
             ((after_next | kCaseBit) == pattern.Word[2]))
      << shift;
  masks.BeforeLineEnd |= BitsOf((here == pattern.BeforeLineEnd) & (next == sought.LineEnd))
                         << shift;
}

inline BlockMasks ClassifyBlock(const char* bytes, const Sought& sought) {
  BlockMasks masks = kNoMarks;
  for (unsigned part = 0; part < kBlockSize; part += sizeof(Bytes)) {
    ClassifyPart(bytes + part, sought, part, masks);
  }
  return masks;
}

#else

// Where the vector extensions are not known to be at hand, or where the
// build asks for the byte-by-byte path alone.
inline BlockMasks ClassifyBlock(const char* bytes, const Sought& sought) {
  return ClassifyBlockByBytes(bytes, sought);
}

#endif

template <BlockMasks (*Classify)(const char*, const Sought&)>
inline void ClassifyEachWith(const char* bytes, std::size_t count, char line_end,
                             const BytePattern& pattern, BlockMasks* masks) {
  const Sought sought = {line_end, pattern};
  for (std::size_t block = 0; block < count; ++block) {
    BlockMasks& each = masks[block];
    each = Classify(bytes + block * kBlockSize, sought);
    each.Any = each.Bytes[0] | each.Bytes[1] | each.Word | each.BeforeLineEnd;
  }
}

// The blocks classified with the widest vectors this file is built for.
inline void ClassifyEach(const char* bytes, std::size_t count, char line_end,
                         const BytePattern& pattern, BlockMasks* masks) {
  ClassifyEachWith<ClassifyBlock>(bytes, count, line_end, pattern, masks);
}

// The blocks classified byte by byte.
inline void ClassifyEachByBytes(const char* bytes, std::size_t count, char line_end,
                                const BytePattern& pattern, BlockMasks* masks) {
  ClassifyEachWith<ClassifyBlockByBytes>(bytes, count, line_end, pattern, masks);
}

}  // namespace
}  // namespace quorvane

#endif  // QUORVANE_TEXT_BLOCK_MASKS_KERNEL_H_
