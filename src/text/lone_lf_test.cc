#include "text/lone_lf.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "classifier_paths.h"

namespace quorvane {
namespace {

using testing::BlockClassifiers;

const char* NameOf(BlockClassifier path) { return testing::PathName(path); }

std::size_t PlainCount(const std::string& bytes, char before) {
  std::size_t lone = 0;
  for (const char byte : bytes) {
    if (byte == '\n' && before != '\r') ++lone;
    before = byte;
  }
  return lone;
}

TEST(LoneLf, CountsLfsThatNoCrComesBefore) {
  for (BlockClassifier path : BlockClassifiers()) {
    SCOPED_TRACE(NameOf(path));
    EXPECT_EQ(CountLoneLfs(path, "", 0, '\0'), 0u);
    EXPECT_EQ(CountLoneLfs(path, "\n", 1, '\r'), 0u);
    EXPECT_EQ(CountLoneLfs(path, "\n", 1, 'x'), 1u);
    EXPECT_EQ(CountLoneLfs(path, "a\r\n\n\r\r\nb\n", 9, '\0'), 2u);
  }
}

// Every length and start around the vector widths, from bytes made mostly
// of CR and LF, against the plain rule; and more than a byte-wide sum holds.
TEST(LoneLf, MatchesThePlainRuleAtEveryLengthAndStart) {
  std::mt19937 random(10);
  const char kAlphabet[] = {'\n', '\r', '\n', 'a'};
  std::string bytes(5000, '\0');
  for (char& byte : bytes) byte = kAlphabet[random() % 4];
  // Nothing but lone LFs: every lane's byte-wide sum is as full as it gets.
  const std::string lfs(100000, '\n');
  for (BlockClassifier path : BlockClassifiers()) {
    SCOPED_TRACE(NameOf(path));
    for (std::size_t start = 0; start < 40; ++start) {
      for (std::size_t length = 0; length < 400; ++length) {
        const char before = start == 0 ? 'x' : bytes[start - 1];
        ASSERT_EQ(CountLoneLfs(path, bytes.data() + start, length, before),
                  PlainCount(bytes.substr(start, length), before))
            << start << " " << length;
      }
    }
    EXPECT_EQ(CountLoneLfs(path, bytes.data(), bytes.size(), '\r'), PlainCount(bytes, '\r'));
    EXPECT_EQ(CountLoneLfs(path, lfs.data(), lfs.size(), 'x'), lfs.size());
  }
}

}  // namespace
}  // namespace quorvane
