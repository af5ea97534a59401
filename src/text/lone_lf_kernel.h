// The count of lone LFs, compiled once for each path: lone_lf.cc builds it
// for the portable path and lone_lf_avx2.cc, built for AVX2, for the vector
// path. Everything here has internal linkage, so that no function built for
// AVX2 can stand in for one of the portable path.
#ifndef QUORVANE_TEXT_LONE_LF_KERNEL_H_
#define QUORVANE_TEXT_LONE_LF_KERNEL_H_

#include <cstddef>
#include <cstring>

namespace quorvane {

// The vector path: counts the lone LFs with AVX2.
std::size_t CountLoneLfsAvx2(const char* bytes, std::size_t count, char before);

namespace {

inline bool IsLoneLf(char byte, char before) { return byte == '\n' && before != '\r'; }

// One byte at a time, for what the vectors leave over.
inline std::size_t CountEach(const char* bytes, std::size_t count, char before) {
  std::size_t lone = 0;
  for (std::size_t i = 0; i < count; ++i) {
    lone += IsLoneLf(bytes[i], before);
    before = bytes[i];
  }
  return lone;
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(QUORVANE_BYTE_KERNEL)

// GCC and Clang vector extensions, as wide as the instructions the file is
// built for. Sums wrap around, as counts may.
#if defined(__AVX2__)
using Bytes = char __attribute__((vector_size(32)));
using Sums = unsigned char __attribute__((vector_size(32)));
#else
using Bytes = char __attribute__((vector_size(16)));  // SSE2, on every x86-64
using Sums = unsigned char __attribute__((vector_size(16)));
#endif
constexpr std::size_t kWidth = sizeof(Bytes);

// The lanes as 64-bit words for "and not": GCC turns ~(a == b) on bytes
// into a != b, two instructions, where "and not" on words is one.
using Words = long long __attribute__((vector_size(sizeof(Bytes))));

// -1 in each lane of the vector from at on that holds a lone LF.
inline Bytes LoneLfLanes(const char* bytes, std::size_t at) {
  Bytes here;
  Bytes previous;
  std::memcpy(&here, bytes + at, kWidth);
  std::memcpy(&previous, bytes + at - 1, kWidth);
  return (Bytes)(~(Words)(previous == '\r') & (Words)(here == '\n'));
}

// Four vectors at a time. Each lane counts its lone LFs in a byte, which
// holds 63 steps of up to 4 before it is added up. Sums in lanes take fewer
// instructions than bit masks and a population count, and no instruction
// that not every x86-64 has.
inline std::size_t CountAll(const char* bytes, std::size_t count, char before) {
  constexpr std::size_t kStep = 4 * kWidth;
  constexpr std::size_t kStepsPerSum = 255 / 4;
  if (count <= kStep) return CountEach(bytes, count, before);
  std::size_t lone = IsLoneLf(bytes[0], before);
  std::size_t at = 1;  // each vector starts one byte after the one it is compared with
  while (count - at >= kStep) {
    const std::size_t steps = (count - at) / kStep;
    const std::size_t end = at + (steps < kStepsPerSum ? steps : kStepsPerSum) * kStep;
    Sums sums = {};
    for (; at < end; at += kStep) {
      // A true lane is -1, four of them -4 at most.
      const Bytes lanes =
          (LoneLfLanes(bytes, at) + LoneLfLanes(bytes, at + kWidth)) +
          (LoneLfLanes(bytes, at + 2 * kWidth) + LoneLfLanes(bytes, at + 3 * kWidth));
      sums -= __builtin_convertvector(lanes, Sums);
    }
    for (std::size_t lane = 0; lane < kWidth; ++lane) lone += sums[lane];
  }
  return lone + CountEach(bytes + at, count - at, bytes[at - 1]);
}

#else

// Byte by byte where the vector extensions are not known to be at hand,
// or where the build asks for this path alone.
inline std::size_t CountAll(const char* bytes, std::size_t count, char before) {
  return CountEach(bytes, count, before);
}

#endif

}  // namespace
}  // namespace quorvane

#endif  // QUORVANE_TEXT_LONE_LF_KERNEL_H_
