// A list of corrections: the words known to be wrong and what is right,
// as codespell's dictionaries write them, one a line:
//
//   wrong->right      or   wrong right
//   # a comment
//   wrong->right,          a comma: never applied, reported with its words
//   wrong->one, other,     (several of them, or a reason after the last
//   wrong->right, reason   comma, which is left out)
//
// as codespell reads them. A right word may hold blanks ("each other"); a
// line with a second "->", or with a control character, is no correction.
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
#include <vector>

#include "check/speller.h"
#include "text/text.h"

namespace quorvane {

struct CorrectionList {
  // The right word of each wrong one, by the wrong word in lower case.
  std::unordered_map<Text, Text, TextHash, std::equal_to<>> Rights;
  // The words a line with a comma gives, which are never applied.
  std::unordered_map<Text, std::vector<Text>, TextHash, std::equal_to<>> Unsure;
};

// Sets list from bytes. False when they are not UTF-8 or a line is no
// correction, no comment and not blank; bad_line is then its number and
// why says what is wrong with it.
bool ParseCorrections(std::string_view bytes, CorrectionList& list, std::size_t& bad_line,
                      Text& why);
bool ParseCorrections(std::string_view bytes, CorrectionList& list, std::size_t& bad_line);

// The words of a line with a comma for word, or null.
const std::vector<Text>* FindUnsure(const CorrectionList& list, std::string_view word);

// Sets right to the correction of word, in word's case pattern, when the
// list has one.
bool FindCorrection(const CorrectionList& list, std::string_view word, Text& right);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CORRECTIONS_H_
