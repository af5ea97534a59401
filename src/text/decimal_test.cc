#include "text/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

namespace quorvane {
namespace {

// Every count of digits, at both of its ends, both signs and the extremes,
// as std::to_chars writes them; nothing is written past the end returned but
// within the first 9 bytes (a minus and a word).
TEST(PutDecimal, WritesWhatToCharsWrites) {
  std::vector<std::int64_t> values = {0, std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min()};
  for (std::int64_t power = 1; power <= std::numeric_limits<std::int64_t>::max() / 10;
       power *= 10) {
    for (std::int64_t value : {power - 1, power, power + 1, 10 * power - 1}) {
      values.push_back(value);
      values.push_back(-value);
    }
  }
  for (const std::int64_t value : values) {
    char bytes[kLongestDecimal + 1];
    std::fill(std::begin(bytes), std::end(bytes), '#');
    const char* end = PutDecimal(bytes, value);
    char expected[kLongestDecimal];
    const char* const expected_end = std::to_chars(expected, std::end(expected), value).ptr;
    EXPECT_EQ(std::string_view(bytes, end), std::string_view(expected, expected_end)) << value;
    const std::string_view past(std::max(end, static_cast<const char*>(bytes) + 9),
                                std::end(bytes));
    EXPECT_EQ(past.find_first_not_of('#'), std::string_view::npos) << value;
  }
}

// Every number below a million and a spread of eight-digit ones, as
// std::to_chars writes them: each digit of each place takes every value.
TEST(PutDecimal, WritesEveryDigitOfEveryPlace) {
  std::vector<std::int64_t> values;
  for (std::int64_t value = 0; value < 1000000; ++value) values.push_back(value);
  for (std::int64_t value = 10000000; value < 100000000; value += 9901) values.push_back(value);
  for (const std::int64_t value : values) {
    char bytes[kLongestDecimal];
    char expected[kLongestDecimal];
    const std::string_view got(bytes, PutDecimal(bytes, value));
    const std::string_view want(expected, std::to_chars(expected, std::end(expected), value).ptr);
    if (got != want) {
      ADD_FAILURE() << value << " written as " << got;
      return;
    }
  }
}

// The counter writes what PutDecimal writes, at steps of every size up to
// those it counts in place, through every carry to a new digit, and after
// jumps forwards and backwards that make it anew.
TEST(DecimalCounter, WritesWhatPutDecimalWrites) {
  DecimalCounter counter;
  std::vector<std::int64_t> values;
  for (std::int64_t value = 0, step = 1; value < 2000000; value += step, step = step % 13 + 1) {
    values.push_back(value);
  }
  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  for (const std::int64_t value :
       {std::int64_t{99999999}, std::int64_t{100000000}, std::int64_t{100000001}, std::int64_t{7},
        max - 3, max - 1, max, std::int64_t{-12}, std::int64_t{-5}, std::int64_t{0},
        std::int64_t{9}, std::int64_t{10}, std::int64_t{999}, std::int64_t{1008}}) {
    values.push_back(value);
  }
  for (std::int64_t value = 9999990; value < 10000020; ++value) values.push_back(value);
  for (const std::int64_t value : values) {
    char bytes[kLongestDecimal];
    char expected[kLongestDecimal];
    const std::string_view got(bytes, counter.Put(bytes, value));
    const std::string_view want(expected, PutDecimal(expected, value));
    if (got != want) {
      ADD_FAILURE() << value << " written as " << got;
      return;
    }
  }
}

}  // namespace
}  // namespace quorvane
