#include "check/commented_code.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct CodeCase {
  std::string_view Comment;
  std::size_t Length;
};

// Where the code ends: at the apostrophe of a comment inside it, not at
// one inside its literals or between two letters.
TEST(CommentedCode, EndsAtTheApostropheOfItsOwnComment) {
  const KeywordSet keywords = MakeKeywordSet();
  const CodeCase cases[] = {
      {" x = 1 ' set x", 7},
      {" x = 1", 6},
      {" PRINT \"a ' b\" ' done", 15},
      {" PRINT \"a\" + \"'\" ' done", 17},
      {" PRINT \"it's\"; q$ ' done", 18},
      {" d = don't ' done", 11},
      {"''x = 1", 7},
      {" the end of it", 0},
      {"", 0},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(CommentedCodeLength(c.Comment, keywords), c.Length) << c.Comment;
}

}  // namespace
}  // namespace quorvane
