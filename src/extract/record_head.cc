#include "extract/record_head.h"

#include <algorithm>

#include "text/text.h"

namespace quorvane {

namespace {

constexpr std::string_view kRecordSeparator = ": ";

// The furthest a head is counted up; beyond, it is written anew.
constexpr std::int64_t kMostCountedUp = 16;

}  // namespace

void RecordHead::MakeFor(std::int64_t number) {
  const std::int64_t gap = number - number_;
  if (start_ != kEnd && number_ > 0 && gap > 0 && gap <= kMostCountedUp) {
    CountUp(static_cast<int>(gap));
  } else {
    WriteAnew(number);
  }
  number_ = number;
}

// Adds gap to the positive number in front of the separator: "129: "
// becomes "130: " for a gap of 1.
void RecordHead::CountUp(int gap) {
  std::size_t at = kEnd - kRecordSeparator.size();
  int carry = gap;
  while (carry != 0 && at > start_) {
    const int digit = bytes_[--at] - '0' + carry;
    bytes_[at] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  if (carry != 0) bytes_[--start_] = static_cast<char>('0' + carry);
}

void RecordHead::WriteAnew(std::int64_t number) {
  const Text head = NumberText(number) + Text(kRecordSeparator);
  start_ = kEnd - head.size();
  std::copy(head.begin(), head.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(start_));
}

}  // namespace quorvane
