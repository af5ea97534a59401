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

// Two digits a step from the end, for any number.
char* PutEachPair(char* into, std::uint64_t rest) {
  char* const end = into + DigitCount(rest | 1);  // 0 has the one digit 1 has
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

// The common case, a number of up to eight digits, without a loop: its
// four pairs of digits are looked up independently and put together in a
// word, which is stored at once, the leading zeros shifted out.
// (Storing the pairs one by one and reading them back as a word would make
// the read wait for the stores.)
char* PutUpToEightDigits(char* into, std::uint32_t number) {
  const std::uint32_t high = number / 10000;
  const std::uint32_t low = number % 10000;
  const std::uint32_t pairs[4] = {high / 100, high % 100, low / 100, low % 100};
  std::uint64_t text = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    std::uint16_t pair;
    std::memcpy(&pair, &kDigitPairs[2 * pairs[k]], 2);
    text |= std::uint64_t{pair} << (16 * k);
  }
  const std::size_t digits = DigitCount(number | 1);
  text >>= 8 * (8 - digits);
  std::memcpy(into, &text, sizeof text);
  return into + digits;
}

}  // namespace

char* PutDecimal(char* into, std::int64_t value) {
  std::uint64_t rest = static_cast<std::uint64_t>(value);
  if (value < 0) {
    *into++ = '-';
    rest = ~rest + 1;
  }
  if constexpr (std::endian::native == std::endian::little) {
    if (rest < 100000000) return PutUpToEightDigits(into, static_cast<std::uint32_t>(rest));
  }
  return PutEachPair(into, rest);
}

void DecimalCounter::Make(std::int64_t value) {
  Value_ = value;
  Counted_ = std::endian::native == std::endian::little && value >= 0 && value <= kMostCounted;
  if (!Counted_) {
    Length_ = static_cast<std::size_t>(PutDecimal(Text_, value) - Text_);
    return;
  }
  Biased_ = 0;
  auto rest = static_cast<std::uint64_t>(value);
  for (std::size_t place = 0; place < 8; ++place, rest /= 10) {
    Biased_ |= (rest % 10 + 0xf6) << (8 * place);
  }
  Spell();
}

}  // namespace quorvane
