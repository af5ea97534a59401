#include "basic/physical_starts.h"

#include <bit>

namespace quorvane {

namespace {

constexpr std::size_t kWordBits = 64;
constexpr std::size_t kIndexWords = 8;

// The position of the set bit n of word, which has more than n.
std::size_t SelectInWord(std::uint64_t word, std::size_t n) {
  for (; n > 0; --n) word &= word - 1;
  return static_cast<std::size_t>(std::countr_zero(word));
}

}  // namespace

void PhysicalStarts::Clear() {
  Bits_.clear();
  BitCount_ = 0;
  Count_ = 0;
  Last_ = 0;
  Indexed_ = false;
}

void PhysicalStarts::Add(std::size_t offset) {
  BitCount_ += offset - Last_;  // the zeros
  Bits_.resize(BitCount_ / kWordBits + 1, 0);
  Bits_[BitCount_ / kWordBits] |= std::uint64_t{1} << (BitCount_ % kWordBits);
  ++BitCount_;
  ++Count_;
  Last_ = offset;
  Indexed_ = false;
}

void PhysicalStarts::Index() const {
  if (Indexed_) return;
  OnesBefore_.clear();
  std::size_t ones = 0;
  for (std::size_t word = 0; word < Bits_.size(); ++word) {
    if (word % kIndexWords == 0) OnesBefore_.push_back(ones);
    ones += static_cast<std::size_t>(std::popcount(Bits_[word]));
  }
  Indexed_ = true;
}

std::size_t PhysicalStarts::Select(std::size_t n, bool one) const {
  Index();
  // Of the runs of words, the last with at most n bits of the kind before it.
  const auto before = [&](std::size_t run) {
    const std::size_t ones = OnesBefore_[run];
    return one ? ones : run * kIndexWords * kWordBits - ones;
  };
  std::size_t low = 0;
  std::size_t high = OnesBefore_.size();
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    if (before(middle) <= n) {
      low = middle;
    } else {
      high = middle;
    }
  }
  n -= before(low);
  for (std::size_t word = low * kIndexWords;; ++word) {
    const std::uint64_t bits = one ? Bits_[word] : ~Bits_[word];
    const auto in_word = static_cast<std::size_t>(std::popcount(bits));
    if (n < in_word) return word * kWordBits + SelectInWord(bits, n);
    n -= in_word;
  }
}

// Start k is one k, after as many zeros as its offset.
std::size_t PhysicalStarts::Start(std::size_t k) const { return Select(k, true) - k; }

// A start is at or before offset when it comes before zero offset: the
// zeros before it are its offset.
std::size_t PhysicalStarts::CountUpTo(std::size_t offset) const {
  if (Count_ == 0 || offset >= Last_) return Count_;
  return Select(offset, false) - offset;
}

}  // namespace quorvane
