#include "extract/physical_starts.h"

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
  bits_.clear();
  bit_count_ = 0;
  count_ = 0;
  last_ = 0;
  indexed_ = false;
}

void PhysicalStarts::Add(std::size_t offset) {
  bit_count_ += offset - last_;  // the zeros
  bits_.resize(bit_count_ / kWordBits + 1, 0);
  bits_[bit_count_ / kWordBits] |= std::uint64_t{1} << (bit_count_ % kWordBits);
  ++bit_count_;
  ++count_;
  last_ = offset;
  indexed_ = false;
}

void PhysicalStarts::Index() const {
  if (indexed_) return;
  ones_before_.clear();
  std::size_t ones = 0;
  for (std::size_t word = 0; word < bits_.size(); ++word) {
    if (word % kIndexWords == 0) ones_before_.push_back(ones);
    ones += static_cast<std::size_t>(std::popcount(bits_[word]));
  }
  indexed_ = true;
}

std::size_t PhysicalStarts::Select(std::size_t n, bool one) const {
  Index();
  // Of the runs of words, the last with at most n bits of the kind before it.
  const auto before = [&](std::size_t run) {
    const std::size_t ones = ones_before_[run];
    return one ? ones : run * kIndexWords * kWordBits - ones;
  };
  std::size_t low = 0;
  std::size_t high = ones_before_.size();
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
    const std::uint64_t bits = one ? bits_[word] : ~bits_[word];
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
  if (count_ == 0 || offset >= last_) return count_;
  return Select(offset, false) - offset;
}

}  // namespace quorvane
