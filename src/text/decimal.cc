#include "text/decimal.h"

#include <array>
#include <bit>
#include <cstring>

namespace quorvane {

namespace {

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& each : powers) {
    each = power;
    power *= 10;
  }
  return powers;
}();

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// The digits of a positive number below 10^19. A bit width of b holds
// b * log10(2) digits, which 1233 / 4096 gives to within one; the power of
// ten tells which.
std::size_t DigitCount(std::uint64_t number) {
  const auto guess = static_cast<std::size_t>((std::bit_width(number) * 1233) >> 12);
  return guess + (number >= kPowersOfTen[guess]);
}

}  // namespace

char* PutDecimal(char* into, std::int64_t value) {
  std::uint64_t rest = static_cast<std::uint64_t>(value);
  if (value < 0) {
    *into++ = '-';
    rest = ~rest + 1;
  }
  // 0 has the one digit 1 has; no other number has fewer than rest | 1.
  char* const end = into + DigitCount(rest | 1);
  char* at = end;
  while (rest >= 100) {
    at -= 2;
    std::memcpy(at, &kDigitPairs[2 * (rest % 100)], 2);
    rest /= 100;
  }
  if (rest >= 10) {
    std::memcpy(at - 2, &kDigitPairs[2 * rest], 2);
  } else {
    at[-1] = static_cast<char>('0' + rest);
  }
  return end;
}

}  // namespace quorvane
