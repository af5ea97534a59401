#include "text/block_masks.h"

#include <cstring>

namespace quorvane {

namespace {

// The rules ask about ASCII letters only, so "R" and "r" fold together
// through the bit that tells the cases apart.
constexpr char kCaseBit = 0x20;

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QUORVANE_HAS_BLOCK_VECTORS 1

// GCC and Clang vector extensions: 32 bytes as a vector, compared with a
// byte as a whole. The compiler keeps one in an AVX2 register or in two
// SSE2 ones, depending on the function it ends up in.
using Bytes = char __attribute__((vector_size(32)));
using Quarter = char __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void Load(const char* bytes, Bytes& vector) {
  std::memcpy(&vector, bytes, sizeof vector);
}

// One bit a byte from the top bit of each byte of a comparison, 16 bytes
// at a time: the instruction exists on every x86-64 processor.
[[gnu::always_inline]] inline std::uint64_t BitsOf(const Bytes& compared) {
  Quarter low, high;
  std::memcpy(&low, &compared, sizeof low);
  std::memcpy(&high, reinterpret_cast<const char*>(&compared) + sizeof low, sizeof high);
  const auto bits = [](const Quarter& quarter) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(__builtin_ia32_pmovmskb128(quarter)));
  };
  return bits(low) | bits(high) << 16;
}

// The masks of 32 bytes, shifted to where they stand in the block.
[[gnu::always_inline]] inline void ClassifyHalf(const char* bytes, char line_end, unsigned shift,
                                                BlockMasks& masks) {
  Bytes here, next, after_next;
  Load(bytes, here);
  Load(bytes + 1, next);
  Load(bytes + 2, after_next);
  masks.line_end |= BitsOf(here == line_end) << shift;
  masks.quote |= BitsOf(here == '"') << shift;
  masks.apostrophe |= BitsOf(here == '\'') << shift;
  masks.rem |= BitsOf(((here | kCaseBit) == 'r') & ((next | kCaseBit) == 'e') &
                      ((after_next | kCaseBit) == 'm'))
               << shift;
  masks.continued |= BitsOf((here == '_') & (next == line_end)) << shift;
}

[[gnu::always_inline]] inline BlockMasks Classify(const char* bytes, char line_end) {
  BlockMasks masks;
  ClassifyHalf(bytes, line_end, 0, masks);
  ClassifyHalf(bytes + kBlockSize / 2, line_end, kBlockSize / 2, masks);
  return masks;
}

__attribute__((target("avx2"))) void ClassifyVector(const char* bytes, std::size_t count,
                                                     char line_end, BlockMasks* masks) {
  for (std::size_t block = 0; block < count; ++block) {
    masks[block] = Classify(bytes + block * kBlockSize, line_end);
  }
}

#else

// Byte by byte where the vector extensions are not known to be at hand.
bool Folds(char byte, char lower) { return (byte | kCaseBit) == lower; }

BlockMasks Classify(const char* bytes, char line_end) {
  BlockMasks masks;
  for (std::size_t at = 0; at < kBlockSize; ++at) {
    const std::uint64_t bit = std::uint64_t{1} << at;
    const char byte = bytes[at];
    if (byte == line_end) masks.line_end |= bit;
    if (byte == '"') masks.quote |= bit;
    if (byte == '\'') masks.apostrophe |= bit;
    if (Folds(byte, 'r') && Folds(bytes[at + 1], 'e') && Folds(bytes[at + 2], 'm')) {
      masks.rem |= bit;
    }
    if (byte == '_' && bytes[at + 1] == line_end) masks.continued |= bit;
  }
  return masks;
}

#endif

void ClassifyPortable(const char* bytes, std::size_t count, char line_end, BlockMasks* masks) {
  for (std::size_t block = 0; block < count; ++block) {
    masks[block] = Classify(bytes + block * kBlockSize, line_end);
  }
}

}  // namespace

BlockClassifier FastestBlockClassifier() {
#if defined(QUORVANE_HAS_BLOCK_VECTORS)
  if (__builtin_cpu_supports("avx2")) return BlockClassifier::kVector;
#endif
  return BlockClassifier::kPortable;
}

void ClassifyBlocks(BlockClassifier classifier, const char* bytes, std::size_t count,
                    char line_end, BlockMasks* masks) {
#if defined(QUORVANE_HAS_BLOCK_VECTORS)
  if (classifier == BlockClassifier::kVector) return ClassifyVector(bytes, count, line_end, masks);
#else
  (void)classifier;
#endif
  ClassifyPortable(bytes, count, line_end, masks);
}

}  // namespace quorvane
