#include "check/source_language.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct ShortCommentCase {
  std::size_t SourceWords, SourceUnknown;  // counted so far
  std::size_t Words, Unknown;              // of the comment
  bool Foreign;
};

TEST(SourceLanguage, AShortCommentIsForeignWhereTheCommentsSoFarAre) {
  const ShortCommentCase cases[] = {
      {100, 26, 1, 1, true},                           // enough words, over a quarter unknown
      {100, 26, 3, 2, true},  {100, 25, 1, 1, false},  // a quarter is English
      {99, 90, 1, 1, false},                           // too few words to tell
      {100, 26, 2, 1, false},                          // half of it known
      {100, 26, 4, 4, false},                          // four words are told on their own
      {100, 26, 1, 0, false},
  };
  for (const ShortCommentCase& c : cases) {
    CommentLanguage comments;
    comments.Count(c.SourceWords, c.SourceUnknown);
    EXPECT_EQ(comments.IsShortForeign(c.Words, c.Unknown), c.Foreign)
        << c.SourceWords << " " << c.SourceUnknown << " " << c.Words << " " << c.Unknown;
  }
}

// Read ahead, the first comments tell the source's language before the
// check has counted any; there a comment of any length a third of whose
// words are unknown is in that language too.
TEST(SourceLanguage, TheCommentsReadAheadTellTheSourcesLanguage) {
  CommentLanguage comments;
  comments.AheadWords = 100;
  comments.AheadUnknown = 26;
  EXPECT_TRUE(comments.IsForeignSource());
  EXPECT_TRUE(comments.IsShortForeign(1, 1));
  EXPECT_TRUE(comments.IsForeignInSource(9, 3));
  EXPECT_FALSE(comments.IsForeignInSource(10, 3));  // an English one with typos
  EXPECT_FALSE(comments.IsForeignInSource(3, 3));   // short: IsShortForeign's
  comments.AheadUnknown = 25;
  EXPECT_FALSE(comments.IsForeignSource());
  EXPECT_FALSE(comments.IsForeignInSource(9, 9));
}

}  // namespace
}  // namespace quorvane
