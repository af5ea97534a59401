#include "text/block_masks.h"

#include "text/block_masks_kernel.h"

namespace quorvane {

BlockClassifier FastestBlockClassifier() {
#if defined(QUORVANE_AVX2_PATH)
  if (__builtin_cpu_supports("avx2")) return BlockClassifier::kVector;
#endif
  return BlockClassifier::kPortable;
}

void ClassifyBlocks(BlockClassifier classifier, const char* bytes, std::size_t count, char line_end,
                    const BytePattern& pattern, BlockMasks* masks) {
#if defined(QUORVANE_AVX2_PATH)
  if (classifier == BlockClassifier::kVector) {
    ClassifyBlocksAvx2(bytes, count, line_end, pattern, masks);
    return;
  }
#endif
  if (classifier == BlockClassifier::kBytes) {
    ClassifyEachByBytes(bytes, count, line_end, pattern, masks);
    return;
  }
  ClassifyEach(bytes, count, line_end, pattern, masks);
}

}  // namespace quorvane
