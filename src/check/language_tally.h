// The languages a run checks in. Its dictionaries are grouped by the
// language their names begin with (en_US and en_GB are both English,
// "en"); a word is known when any dictionary knows it, and a source is
// counted as checked in the language whose dictionaries knew the most of
// its words, so that a run over programs in two languages can say how
// many it read in each; a source whose comments are in a language none of
// them knows is counted apart.
#ifndef QUORVANE_CHECK_LANGUAGE_TALLY_H_
#define QUORVANE_CHECK_LANGUAGE_TALLY_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// The language a dictionary's name begins with: the letters of its last
// part (after a "/") before "_", "-" or ".".
std::string_view LanguageOfDictionary(std::string_view name);

class LanguageTally {
 public:
  // Adds the dictionary called name, the next one of the speller's.
  void AddDictionary(std::string_view name);

  // Whether the run checks in more than one language, and so counts the
  // words each knows.
  bool Counts() const { return Names_.size() > 1; }

  // A word of the current source, known by the dictionaries of the bits of
  // known_by (bit i for the i-th dictionary added).
  void CountWord(std::uint32_t known_by);

  // The current source is checked: it is counted in its language, or,
  // when foreign, as one whose comments are in a language no dictionary
  // given knows.
  void EndSource(bool foreign);

  // Whether the summary says more than that every source was checked in
  // the one language.
  bool Summarises() const { return Counts() || Foreign_ > 0; }

  // "3 in en_US+en_GB, 1 in de_DE, 1 in another language": the sources
  // checked in each language, and those left out.
  Text Summary() const;

 private:
  std::vector<Text> Languages_;       // the language of each group
  std::vector<Text> Names_;           // the dictionaries of each group, joined by "+"
  std::vector<std::size_t> Group_;    // of each dictionary
  std::vector<std::size_t> Sources_;  // checked in each group
  std::vector<std::size_t> Known_;    // words of the current source each group knew
  std::size_t Foreign_ = 0;           // sources in another language
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_LANGUAGE_TALLY_H_
