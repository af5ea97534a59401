#include "host/clock.h"

#include <ctime>

namespace quorvane {

std::int64_t SecondsNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace quorvane
