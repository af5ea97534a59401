// A typo is a slip of the fingers and seldom made twice the same way; a
// misspelling is what the writer believes the word to be, and comes back
// in every text that has the word (Gaurd, Recieved, Initalize, Dont). It
// is made of the edits of sound and of memory: two letters swapped, a
// vowel or one of a doubled letter left out or put in, a vowel written for
// another, an apostrophe left out. A name written again and again (Heitor,
// Fkeys) is the writer's spelling too, but a word of the dictionary lies
// across other edits from it: a consonant for another, a letter other than
// those, the first letter changed. So a word two texts write alike is taken
// for a name only when no misspelling's edit makes it a known word.
#ifndef QUORVANE_CHECK_MISSPELLINGS_H_
#define QUORVANE_CHECK_MISSPELLINGS_H_

#include <string_view>

#include "check/speller.h"

namespace quorvane {

// Whether one misspelling's edit, past its first letter, makes word
// (ASCII letters and apostrophes) a word the speller knows, in lower case
// or capitalised: two letters swapped, a vowel or a doubled letter left
// out or put in, a vowel changed for another, an apostrophe put in.
bool IsMisspellingOfAWord(std::string_view word, Speller& speller);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_MISSPELLINGS_H_
