// The time of day, for the date a generated file carries.
#ifndef QUORVANE_HOST_CLOCK_H_
#define QUORVANE_HOST_CLOCK_H_

#include <cstdint>

namespace quorvane {

// Seconds since 1970-01-01 00:00 UTC.
std::int64_t SecondsNow();

}  // namespace quorvane

#endif  // QUORVANE_HOST_CLOCK_H_
