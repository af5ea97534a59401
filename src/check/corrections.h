// A list of corrections: the words known to be wrong and what is right,
// as codespell's dictionaries write them, one a line:
//
//   wrong->right      or   wrong right
//   # a comment
//   wrong->one, other      several rights: ambiguous, never applied
//
// A wrong word is matched ignoring letter case, and the right one takes
// the case pattern of the word it replaces: teh->the makes TEH THE and
// Teh The.
#ifndef QUORVANE_CHECK_CORRECTIONS_H_
#define QUORVANE_CHECK_CORRECTIONS_H_

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "check/speller.h"
#include "text/text.h"

namespace quorvane {

struct CorrectionList {
  // The right word of each wrong one, by the wrong word in lower case.
  std::unordered_map<Text, Text, TextHash, std::equal_to<>> Rights;
};

// Sets list from bytes. False when they are not UTF-8 or a line is no
// correction, no comment and not blank; bad_line is then its number.
bool ParseCorrections(std::string_view bytes, CorrectionList& list, std::size_t& bad_line);

// Sets right to the correction of word, in word's case pattern, when the
// list has one.
bool FindCorrection(const CorrectionList& list, std::string_view word, Text& right);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CORRECTIONS_H_
