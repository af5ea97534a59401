// The vector path, built with AVX2 instructions (see CMakeLists.txt): it is
// called only when the processor has them.
#include "text/lone_lf_kernel.h"

namespace quorvane {

std::size_t CountLoneLfsAvx2(const char* bytes, std::size_t count, char before) {
  return CountAll(bytes, count, before);
}

}  // namespace quorvane
