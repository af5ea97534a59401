// Line numbers as decimal text, made where they are wanted. A record
// starts with one: the extract's writer keeps it in a DecimalCounter,
// whose digits are counted up in place as the lines go by, and any other
// number is made two digits a step, after its length is known.
#ifndef QUORVANE_TEXT_DECIMAL_H_
#define QUORVANE_TEXT_DECIMAL_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorvane {

// The most bytes PutDecimal writes: a minus and 19 digits.
inline constexpr std::size_t kLongestDecimal = 20;

// Writes value in decimal at into, as NumberText has it, and returns the
// end of it. It may write up to 8 bytes at into however short the number,
// and so needs room for at least that many.
char* PutDecimal(char* into, std::int64_t value);

// A number kept as its decimal text, for one that mostly grows by a little
// at a time, as line numbers do. Up to eight digits, the digits are kept in
// the bytes of a word, the last in the lowest, each with 246 added: adding
// a step of less than kCountedStep, its digits in the same places, carries
// from digit to digit as the word's own addition carries from byte to byte,
// where making the text anew would divide the whole number. Any other
// change makes it anew.
class DecimalCounter {
 public:
  DecimalCounter() { Make(0); }

  // Writes value as PutDecimal does and returns the end of it, writing
  // kLongestDecimal bytes at into however short the number.
  char* Put(char* into, std::int64_t value) {
    if (value != Value_) Move(value);
    // (A word stored and loaded whole: a wider load of bytes just stored
    // as a word would wait for the store to reach the cache.)
    if (Counted_) {
      std::memcpy(into, &Word_, sizeof Word_);
    } else {
      std::memcpy(into, Text_, kLongestDecimal);
    }
    return into + Length_;
  }

 private:
  static constexpr std::int64_t kCountedStep = 100;
  static constexpr std::int64_t kMostCounted = 99999999;
  static constexpr std::uint64_t kBias = 0xf6f6f6f6f6f6f6f6;  // 246 in each byte
  static constexpr std::uint64_t kTopBits = 0x8080808080808080;

  void Move(std::int64_t value) {
    if (!Counted_ || value < Value_ || value - Value_ >= kCountedStep || value > kMostCounted) {
      Make(value);
      return;
    }
    const auto step = static_cast<std::uint64_t>(value - Value_);
    Biased_ += (step / 10) << 8 | step % 10;
    // A byte that carried wrapped round to its digit, below 10; the others
    // are 246 or more, with the top bit set. The bias goes back on.
    const std::uint64_t wrapped = ~Biased_ & kTopBits;
    Biased_ += (wrapped >> 7) * 0xf6;
    Value_ = value;
    Spell();
  }

  // The text of Biased_, in Word_ and Length_.
  void Spell() {
    const std::uint64_t digits = Biased_ - kBias;
    const auto zeros = static_cast<std::size_t>(std::countl_zero(digits | 1)) / 8;
    Word_ = __builtin_bswap64(digits + 0x3030303030303030) >> (8 * zeros);
    Length_ = 8 - zeros;
  }

  void Make(std::int64_t value);

  std::int64_t Value_ = 0;
  bool Counted_ = false;  // whether the value is in Biased_
  std::uint64_t Biased_ = 0;
  std::uint64_t Word_ = 0;  // the text of a counted value, its first byte lowest
  std::size_t Length_ = 0;
  char Text_[kLongestDecimal] = {};  // of any other
};

}  // namespace quorvane

#endif  // QUORVANE_TEXT_DECIMAL_H_
