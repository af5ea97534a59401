#include "text/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string_view>

#include "text/text.h"

namespace quorvane {
namespace {

// Every count of digits, at both of its ends, both signs and the extremes,
// as NumberText writes them; nothing is written past the end returned but
// within the first 9 bytes (a minus and a word).
TEST(PutDecimal, WritesWhatNumberTextWrites) {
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
    EXPECT_EQ(Text(static_cast<const char*>(bytes), end), NumberText(value));
    const std::string_view past(std::max(end, static_cast<const char*>(bytes) + 9),
                                std::end(bytes));
    EXPECT_EQ(past.find_first_not_of('#'), std::string_view::npos) << value;
  }
}

}  // namespace
}  // namespace quorvane
