// English makes words by putting a prefix before a word (un + highlighted,
// re + linearize, pre + check), more of them than a dictionary lists. An
// unknown word that is one of English's prefixes before a known word of
// four letters or more is such a word, and not checked, unless an edit
// makes it a known word: a typo can part a word so too ("overides" is over
// and ides, and overrides misspelled).
#ifndef QUORVANE_CHECK_PREFIXED_WORDS_H_
#define QUORVANE_CHECK_PREFIXED_WORDS_H_

#include <string_view>

#include "check/speller.h"

namespace quorvane {

// Whether word (ASCII letters) is a prefix of English and a word the
// speller knows of four letters or more, in lower case.
bool IsPrefixedWord(std::string_view word, Speller& speller);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PREFIXED_WORDS_H_
