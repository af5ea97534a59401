#include "basic/physical_starts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace quorvane {
namespace {

// The starts against a plain list of them: runs of repeated starts (empty
// lines), steps of one byte and long ones, over many words of bits.
TEST(PhysicalStarts, AnswerAsAListOfTheStartsWould) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> step(0, 9);
  PhysicalStarts starts;
  for (const std::size_t count : {0, 1, 2, 63, 64, 65, 700, 20000}) {
    starts.Clear();
    std::vector<std::size_t> list;
    std::size_t offset = 1;
    for (std::size_t k = 0; k < count; ++k) {
      const int kind = step(random);
      offset += kind < 3 ? 0 : kind < 8 ? 1 : 100 * static_cast<std::size_t>(kind);
      list.push_back(offset);
      starts.Add(offset);
    }
    ASSERT_EQ(starts.Count(), list.size());
    for (std::size_t k = 0; k < list.size(); ++k) ASSERT_EQ(starts.Start(k), list[k]) << k;
    for (std::size_t at = 0; at <= offset + 1; at += 1 + at % 5) {
      const auto up_to =
          static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), at) - list.begin());
      ASSERT_EQ(starts.CountUpTo(at), up_to) << at << " of " << count;
    }
  }
}

}  // namespace
}  // namespace quorvane
