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
// The comments are also read ahead of the check, all of them, so that the
// source's language is known from the whole source's comments before its
// first is checked. In a source whose comments are in another language, a
// comment of any length a third of whose words are unknown is in it too,
// where English prose has far fewer, and so is a short one of two unknown
// words or more, where a short English comment has one typo at most, or
// of one that the source's comments use again.
//
// The unknown words of a comment in another language are words of that
// language: read ahead, they make the source's vocabulary of it, and a
// comment elsewhere in the source whose unknown words are all of it is in
// that language too ("' zwart" where "' de kleur zwart en wit" stands
// too), in a source of mostly English comments as well. A typo is seldom
// a word of another language's comment in the same source.
#ifndef QUORVANE_CHECK_SOURCE_LANGUAGE_H_
#define QUORVANE_CHECK_SOURCE_LANGUAGE_H_

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

inline constexpr std::size_t kFewestSourceWords = 100;
inline constexpr std::size_t kForeignSourcePercent = 25;  // unknown words above this share
// Fewer words tell as much when most of them are unknown, the program's
// names left out: so few comments hold few names of people and things.
inline constexpr std::size_t kFewestSmallSourceWords = 20;
inline constexpr std::size_t kForeignSmallSourcePercent = 50;
inline constexpr std::size_t kLongestSampled = 6400;  // bytes of a comment read ahead

// The words of a source's comments read so far, outside commented-out code.
struct CommentLanguage {
  std::size_t Words = 0;
  std::size_t Unknown = 0;       // of them
  std::size_t AheadWords = 0;    // read ahead of the check
  std::size_t AheadUnknown = 0;  // of them
  // The unknown words, in lower case, of the comments read ahead that are
  // in another language on their own (IsAnotherLanguage), and of those that
  // are in the source's (IsForeignInSource) if its comments are.
  // Each word with the line of its comment, or kSeveralLines: a comment's
  // own words make no vocabulary for it.
  static constexpr std::size_t kSeveralLines = static_cast<std::size_t>(-1);
  std::unordered_map<Text, std::size_t, TextHash, std::equal_to<>> Vocabulary, SourceVocabulary;
  // The comments read ahead that may be of those, until the names of the
  // whole source's code are known: its words, and its unknown words and
  // the runs they stand in.
  struct Candidate {
    std::size_t Line = 0;
    std::size_t Words = 0;
    std::vector<std::pair<Text, Text>> Unknown;
  };
  std::vector<Candidate> Candidates;
  // The runs of the unknown words read ahead, and how many times each.
  std::unordered_map<Text, std::size_t, TextHash, std::equal_to<>> UnknownRuns;
  // The unknown words, in lower case, of every comment read ahead, each
  // once, and those of them read twice or more.
  std::unordered_set<Text, TextHash, std::equal_to<>> Unknowns, Recurring;

  void Count(std::size_t words, std::size_t unknown) {
    Words += words;
    Unknown += unknown;
  }

  // Whether the comments read ahead or so far are in another language.
  bool IsForeignSource() const;

  // Whether the comment of words, unknown of them, that has just been
  // counted is a short one in the source's other language.
  bool IsShortForeign(std::size_t words, std::size_t unknown) const;

  // Whether that comment is a short one half of whose words are unknown in
  // a source whose comments are in another language ("' array karakters"):
  // of its words only those that may be typos are reported, as of a short
  // one in that language ("' the scroe").
  bool IsShortHalfForeign(std::size_t words, std::size_t unknown) const;

  // Whether that comment, of any length, is in the source's other
  // language.
  bool IsForeignInSource(std::size_t words, std::size_t unknown) const;

  // Counts a comment of words read ahead on line, unknown of them unknown
  // (each a word and the run it stands in), and keeps it if it may be in
  // another language.
  void ReadAhead(std::size_t words,
                 const std::vector<std::pair<std::string_view, std::string_view>>& unknown,
                 std::size_t line = 0);

  // Takes the unknown words of the comments kept into the vocabulary that
  // fits each, but those that is_name says are names of the program, which
  // the count of unknown words read ahead leaves out too.
  void EndReadAhead(const std::function<bool(std::string_view run)>& is_name);

  // Whether an unknown word of a comment on line is one of the source's
  // other language, from the comments of other lines.
  bool IsForeignWord(std::string_view word, std::size_t line = 0) const;

  // Whether an unknown word of a short comment, in a source whose
  // comments are in another language, is one of that language: its
  // comments use the word twice or more, where a typo is seldom made twice.
  bool IsRecurringForeign(std::string_view word) const;
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SOURCE_LANGUAGE_H_
