// English puts letters together in few ways: a word is syllables, each a
// vowel or a few (a, ea, ou, eau) between consonants that may start a
// syllable (str, pl, qu) and consonants that may end one (ght, nk, mps).
// A word with a run of letters no English syllables can make (Dutch
// "hoofdkleur", "vlamtinten", German "knallt", "GEVINKT") is not English,
// and not a typo of an English word either, unless an edit makes it one: a
// slip of a finger makes such runs too ("tbe" for the), so the check asks
// first whether one edit makes the word a known word or name. A word with
// no vowel at all (QBJS, hhmmss) is left to the other filters.
#ifndef QUORVANE_CHECK_ENGLISH_LETTERS_H_
#define QUORVANE_CHECK_ENGLISH_LETTERS_H_

#include <string_view>

#include "check/speller.h"

namespace quorvane {

// Whether word, of ASCII letters (an apostrophe aside) with a vowel, has
// a run of vowels or of consonants that English syllables cannot make:
// one that starts the word and starts no English syllable, one that ends
// it and ends none, one inside it that is no end of one syllable followed
// by the start of another, or vowels that no English word joins.
bool HasLettersEnglishDoesNotJoin(std::string_view word);

// Whether a letter of word left out, or two beside each other swapped, and
// then one edit more (known_words.h) make it a known word.
bool IsTwoEditsFromAWord(std::string_view word, Speller& speller);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_ENGLISH_LETTERS_H_
