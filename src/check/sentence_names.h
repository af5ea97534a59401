// English capitalises a name in the middle of a sentence, and nothing else
// there but "I": an unknown word written so ("coded in QB64 by Joel
// Yliluoma", "Graphing Perlin noise") names a person, a place, a program or
// a maker, and is not checked, unless an edit makes it a known word or
// name, as a typo does: one letter more, less, changed or two swapped, or
// two of its vowels changed ("the Seperete key"). A word that starts the
// text or follows the end of a sentence (". ", ": ", "! ") is capitalised
// as any word is there, so it is checked; so is a word in capitals, which
// says nothing, and one in mixed case.
#ifndef QUORVANE_CHECK_SENTENCE_NAMES_H_
#define QUORVANE_CHECK_SENTENCE_NAMES_H_

#include <string_view>

#include "check/words.h"

namespace quorvane {

// Whether word, found in text, is capitalised (a capital, then small
// letters, ASCII, three letters at least) and stands inside a sentence: a
// letter, digit, comma, semicolon, "(" , "&" or "/" is the last character
// before it but for blanks.
bool IsCapitalisedInSentence(std::string_view text, const Word& word);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SENTENCE_NAMES_H_
