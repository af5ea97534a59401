#include "text/lone_lf.h"

#include "text/lone_lf_kernel.h"

namespace quorvane {

std::size_t CountLoneLfs(BlockClassifier path, const char* bytes, std::size_t count, char before) {
#if defined(QUORVANE_AVX2_PATH)
  if (path == BlockClassifier::kVector) return CountLoneLfsAvx2(bytes, count, before);
#endif
  if (path == BlockClassifier::kBytes) return CountEach(bytes, count, before);
  return CountAll(bytes, count, before);
}

}  // namespace quorvane
