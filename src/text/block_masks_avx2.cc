// The vector path, built with AVX2 instructions (see CMakeLists.txt): it is
// called only when the processor has them.
#include "text/block_masks_kernel.h"

// Without the flag the file would build the SSE2 path, which passes every
// test and runs slower: so it does not build.
#if !defined(__AVX2__)
#error "built without -mavx2 (see CMakeLists.txt)"
#endif

namespace quorvane {

void ClassifyBlocksAvx2(const char* bytes, std::size_t count, char line_end,
                        const BytePattern& pattern, BlockMasks* masks) {
  ClassifyEach(bytes, count, line_end, pattern, masks);
}

}  // namespace quorvane
