#include "report/report.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(Report, FindingsInTheFormEditorsRead) {
  Text out;
  AppendFinding("dir/PROG.BAS", 12, 7, "helo", {}, out);
  AppendFinding("PROG.BAS", 1, 1, "wrld", {"world", "word", "wild"}, out);
  AppendListed(3, "helo", {}, out);
  AppendListed(1, "wrld", {"world"}, out);
  EXPECT_EQ(out,
            "dir/PROG.BAS:12:7: helo\n"
            "PROG.BAS:1:1: wrld (world, word, wild)\n"
            "3 helo\n"
            "1 wrld (world)\n");
}

// A name with blanks stays as it is, for editors' error formats; the
// controls a terminal would act on are escaped.
TEST(Report, ANamesControlsAreEscaped) {
  Text out;
  AppendFinding("my \x1B[31mprog\xE2\x80\xAE.bas", 1, 2, "helo", {}, out);
  EXPECT_EQ(out, "my \\033[31mprog\\342\\200\\256.bas:1:2: helo\n");
}

TEST(Report, MostFrequentFirstThenInByteOrder) {
  const WordCounts counts = {{"beta", 2}, {"alpha", 2}, {"Zeta", 1}, {"gamma", 5}, {"Alpha", 2}};
  const std::vector<std::pair<Text, std::size_t>> expected = {
      {"gamma", 5}, {"Alpha", 2}, {"alpha", 2}, {"beta", 2}, {"Zeta", 1}};
  EXPECT_EQ(MostFrequentFirst(counts), expected);
}

}  // namespace
}  // namespace quorvane
