// A source whose comments are written in another language has short ones
// too few words for IsAnotherLanguage to tell ("' zwart", "' links"). The
// comments read so far, counted together, tell the source's language:
// kFewestSourceWords words at least and more than kForeignSourcePercent of
// them unknown, far more than English comments have, terse ones full of
// names too. There a comment of fewer than kFewestForeignWords words, more
// than half of them unknown, is in that language as well, and of its words
// only those one edit from a known word, which may be typos, are reported.
// The literals are checked as everywhere: a program's messages are often
// English where its comments are not.
//
// The comments are also read ahead of the check, their first
// kLanguageSample words, so that the source's language is known from its
// first comment on. In a source whose comments are in another language, a
// comment of any length a third of whose words are unknown is in it too,
// where English prose has far fewer.
#ifndef QUORVANE_CHECK_SOURCE_LANGUAGE_H_
#define QUORVANE_CHECK_SOURCE_LANGUAGE_H_

#include <cstddef>

namespace quorvane {

inline constexpr std::size_t kFewestSourceWords = 100;
inline constexpr std::size_t kForeignSourcePercent = 25;  // unknown words above this share
inline constexpr std::size_t kLanguageSample = 200;       // comment words read ahead

// The words of a source's comments read so far, outside commented-out code.
struct CommentLanguage {
  std::size_t Words = 0;
  std::size_t Unknown = 0;       // of them
  std::size_t AheadWords = 0;    // read ahead of the check, at most kLanguageSample
  std::size_t AheadUnknown = 0;  // of them

  void Count(std::size_t words, std::size_t unknown) {
    Words += words;
    Unknown += unknown;
  }

  // Whether the comments read ahead or so far are in another language.
  bool IsForeignSource() const;

  // Whether the comment of words, unknown of them, that has just been
  // counted is a short one in the source's other language.
  bool IsShortForeign(std::size_t words, std::size_t unknown) const;

  // Whether that comment, of any length, is in the source's other
  // language.
  bool IsForeignInSource(std::size_t words, std::size_t unknown) const;
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SOURCE_LANGUAGE_H_
