#include "fix/unified_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quorvane {
namespace {

std::FILE* FileOf(const std::string& bytes) {
  std::FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
  return file;
}

// n lines "L<i>\n", those in changed written "C<i>\n" instead.
std::string Lines(int n, const std::vector<int>& changed = {}) {
  std::string bytes;
  for (int i = 0; i < n; ++i) {
    const bool is_changed = std::find(changed.begin(), changed.end(), i) != changed.end();
    bytes += is_changed ? 'C' : 'L';
    bytes += std::to_string(i);
    bytes += '\n';
  }
  return bytes;
}

// The diff read from the files, a piece at a time, is the diff of the
// bytes held: hunks apart and merged, at the ends, a last line without LF,
// a line longer than a read.
TEST(UnifiedDiff, ReadFromFilesAsFromBytes) {
  const std::string long_line(600 * 1024, 'x');
  const struct {
    std::string Before, After;
  } cases[] = {
      {Lines(20), Lines(20)},
      {Lines(20), Lines(20, {0})},
      {Lines(20), Lines(20, {19})},
      {Lines(30), Lines(30, {3, 10})},  // 6 lines between: one hunk
      {Lines(30), Lines(30, {3, 11})},  // 7 between: one hunk
      {Lines(30), Lines(30, {3, 12})},  // 8 between: two
      {Lines(30), Lines(30, {3, 4, 5, 20, 22})},
      {Lines(5) + "end", Lines(5) + "End"},
      {Lines(5, {2}) + "end", Lines(5) + "end"},
      {"", ""},
      {"a\n" + long_line + "\nb\n", "a\n" + long_line + "y\nb\n"},
      {"x\ry\rz\r", "x\rY\rz\r"},
  };
  for (const auto& test : cases) {
    Text held;
    AppendUnifiedDiff("P.BAS", "TIME", test.Before, test.After, held);
    std::FILE* before = FileOf(test.Before);
    std::FILE* after = FileOf(test.After);
    Text streamed;
    std::size_t pieces = 0;
    EXPECT_EQ(EmitUnifiedDiff("P.BAS", "TIME", fileno(before), fileno(after),
                              [&](std::string_view piece) {
                                streamed += piece;
                                ++pieces;
                                return true;
                              }),
              0);
    EXPECT_EQ(streamed, held) << test.After.substr(0, 80);
    std::fclose(before);
    std::fclose(after);
  }
}

}  // namespace
}  // namespace quorvane
