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

// The unknown words of a comment in another language are of it in any
// case, but for the program's names; those of a comment a third unknown
// only where the source's comments are in another language; a word read
// twice is of the source's language in a short comment.
TEST(SourceLanguage, TheCommentsReadAheadMakeAVocabulary) {
  using Words = std::vector<std::pair<std::string_view, std::string_view>>;
  CommentLanguage comments;
  comments.ReadAhead(6,
                     Words{{"Teken", "Teken"},
                           {"muren", "muren"},
                           {"Zorbo", "Zorbo"},
                           {"het", "het"},
                           {"scherm", "scherm"}},
                     1);
  comments.ReadAhead(6, Words{{"kleur", "kleur"}, {"wit", "wit"}}, 2);
  comments.ReadAhead(6, Words{{"recieved", "recieved"}}, 3);  // an English one with a typo
  comments.EndReadAhead([](std::string_view run) { return run == "Zorbo"; });
  EXPECT_TRUE(comments.IsForeignWord("MUREN", 9));
  EXPECT_TRUE(comments.IsForeignWord("teken", 9));
  EXPECT_FALSE(comments.IsForeignWord("teken", 1));  // its own comment's
  EXPECT_FALSE(comments.IsForeignWord("zorbo", 9));
  EXPECT_FALSE(comments.IsForeignWord("recieved", 9));
  EXPECT_FALSE(comments.IsForeignWord("kleur", 9));  // the source's comments are English
  comments.ReadAhead(100, Words(30, {"zwart", "zwart"}), 4);
  comments.EndReadAhead([](std::string_view) { return false; });
  EXPECT_TRUE(comments.IsForeignSource());
  EXPECT_TRUE(comments.IsForeignWord("kleur", 9));
  EXPECT_TRUE(comments.IsRecurringForeign("Zwart"));
  EXPECT_FALSE(comments.IsRecurringForeign("recieved"));
}

// Read ahead, twenty words tell when more than half of them are unknown,
// the program's names left out; a short comment half of whose words are
// unknown is then reported only for its typos.
TEST(SourceLanguage, FewCommentsMostlyUnknownAreAnotherLanguage) {
  using Unknowns = std::vector<std::pair<std::string_view, std::string_view>>;
  const struct {
    std::size_t Words;
    Unknowns Unknown;
    bool Foreign;
  } cases[] = {
      {20, Unknowns(11, {"zwart", "zwart"}), true},
      {19, Unknowns(11, {"zwart", "zwart"}), false},  // too few
      {20, Unknowns(10, {"zwart", "zwart"}), false},  // half of them known
      {20, Unknowns(11, {"ypos", "ypos"}), false},    // a name of the program
  };
  for (const auto& c : cases) {
    CommentLanguage comments;
    comments.ReadAhead(c.Words, c.Unknown);
    comments.EndReadAhead([](std::string_view run) { return run == "ypos"; });
    EXPECT_EQ(comments.IsForeignSource(), c.Foreign) << c.Words << " " << c.Unknown.size();
    EXPECT_EQ(comments.IsShortHalfForeign(2, 1), c.Foreign);
  }
  CommentLanguage comments;
  comments.ReadAhead(20, Unknowns(11, {"zwart", "zwart"}));
  EXPECT_FALSE(comments.IsShortHalfForeign(3, 1));
  EXPECT_FALSE(comments.IsShortHalfForeign(4, 2));  // four words are told on their own
}

}  // namespace
}  // namespace quorvane
