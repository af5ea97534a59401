// Words a BASIC program knows that a dictionary of English does not: the
// keywords of the language and a small list of computing words, both the
// project's own lists, and two known words written as one.
#ifndef QUORVANE_CHECK_KNOWN_WORDS_H_
#define QUORVANE_CHECK_KNOWN_WORDS_H_

#include <string_view>

#include "check/accepted_words.h"
#include "check/speller.h"
#include "text/charset.h"

namespace quorvane {

// The keywords of GW-BASIC, QuickBASIC and QBasic, and QB64's (without the
// "_" before most of them), in lower case, one blank between each two.
extern const std::string_view kBasicKeywords;

// File types, units, protocols, keys and the like, in lower case, one
// blank between each two.
extern const std::string_view kComputingWords;

// Accepts the words of list in lower case, capitalized and in capitals.
void AddListedWords(std::string_view list, const LetterClass& letters, AcceptedWords& accepted);

// Whether one letter more, one less, one changed or two swapped make word,
// in lower case, a word the speller knows: then it may be a typo
// ("BEETWEEN", "conntest", "whitspace", "settind"). The first letter is
// changed too: a typo there is rarer, not rare enough to pass. The edits
// are of ASCII letters: a word of other letters, or longer than any English
// word, is none.
bool IsOneEditFromAWord(std::string_view word, Speller& speller);

// IsOneEditFromAWord for a name, which the dictionary writes capitalised
// ("Stvee" is one edit from "Steve").
bool IsOneEditFromAName(std::string_view word, Speller& speller);

// Whether one edit makes word a word the speller knows in any case: a
// word, a name, or one the dictionary writes in mixed case ("Opnegl" is
// two letters swapped in OpenGL). Such a word in capitals is known; the
// shapes rule out most edits first. The edits are of ASCII letters: a word
// of other bytes is none.
bool IsOneEditFromAWordInAnyCase(std::string_view word, Speller& speller);

// Whether one letter more makes word, in lower case, a word the speller
// knows: a letter left out ("strig" for string, "sav" for save), the typo
// a short word of code most often is, where a substitution makes words of
// abbreviations (gui, calc).
bool IsOneLetterShortOfAWord(std::string_view word, Speller& speller);

// Whether two of word's vowels changed for other vowels make it, in lower
// case, a word the speller knows: the vowels are the letters English
// spelling confuses most (MASTERPEACE for masterpiece, SEPERETE).
bool IsTwoVowelsFromAWord(std::string_view word, Speller& speller);

// Whether word, in one case (the first letter aside), is two words of at
// least three letters each that the speller knows or the lists hold
// (FULLSCREEN, menuitem), and no typo of one word: neither one edit nor
// two vowels from a known word.
bool IsCompound(std::string_view word, Speller& speller, const AcceptedWords& listed);

// Whether word is the plural of a known word in capitals (SUBs, DATAs).
bool IsPluralInCapitals(std::string_view word, Speller& speller, const AcceptedWords& listed);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_KNOWN_WORDS_H_
