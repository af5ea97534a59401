#include "text/lone_lf.h"

#include <bit>
#include <cstring>

namespace quorvane {

namespace {

bool IsLoneLf(char byte, char before) { return byte == '\n' && before != '\r'; }

// One byte at a time, for what the vectors leave over.
std::size_t CountEach(const char* bytes, std::size_t count, char before) {
  std::size_t lone = 0;
  for (std::size_t i = 0; i < count; ++i) {
    lone += IsLoneLf(bytes[i], before);
    before = bytes[i];
  }
  return lone;
}

}  // namespace

#if defined(__GNUC__) && defined(__x86_64__)

namespace {

using Bytes = char __attribute__((vector_size(16)));
using Sums = unsigned char __attribute__((vector_size(16)));  // wrap around, as counts may
constexpr std::size_t kWidth = sizeof(Bytes);

// -1 in each lane of the 16 bytes from at on that holds a lone LF.
inline Bytes LoneLfLanes(const char* bytes, std::size_t at) {
  Bytes here;
  Bytes previous;
  std::memcpy(&here, bytes + at, kWidth);
  std::memcpy(&previous, bytes + at - 1, kWidth);
  return (here == '\n') & (previous != '\r');
}

}  // namespace

// GCC and Clang vector extensions, 16 bytes (SSE2, on every x86-64), four
// at a time. Each lane counts its lone LFs in a byte, which holds 63 steps
// of up to 4 before it is added up.
std::size_t CountLoneLfs(const char* bytes, std::size_t count, char before) {
  constexpr std::size_t kStep = 4 * kWidth;
  constexpr std::size_t kStepsPerSum = 255 / 4;
  if (count <= kStep) return CountEach(bytes, count, before);
  std::size_t lone = IsLoneLf(bytes[0], before);
  std::size_t at = 1;  // each vector starts one byte after the one it is compared with
  while (at + kStep <= count) {
    Sums sums = {};
    for (std::size_t step = 0; step < kStepsPerSum && at + kStep <= count; ++step, at += kStep) {
      // A true lane is -1, four of them -4 at most.
      const Bytes lanes =
          (LoneLfLanes(bytes, at) + LoneLfLanes(bytes, at + kWidth)) +
          (LoneLfLanes(bytes, at + 2 * kWidth) + LoneLfLanes(bytes, at + 3 * kWidth));
      sums -= std::bit_cast<Sums>(lanes);
    }
    for (std::size_t lane = 0; lane < kWidth; ++lane) lone += sums[lane];
  }
  return lone + CountEach(bytes + at, count - at, bytes[at - 1]);
}

#else

std::size_t CountLoneLfs(const char* bytes, std::size_t count, char before) {
  return CountEach(bytes, count, before);
}

#endif

}  // namespace quorvane
