// A word written in syllables, as song lyrics in DATA are ("na-ture",
// "heav-en-ly", "gen-tle-men"): the runs of letters joined by single
// hyphens make one word, and when that word is known its syllables are no
// typos. The joined word is what is checked, so a typo in it ("na-tuer")
// still shows in its syllables, and so does one in a compound written with
// a hyphen ("well-knwon"), whose letters make no known word either. A
// prefix written with a hyphen before a word ("pre-run", "tri-linear") is
// no typo either; the word after it is checked.
#ifndef QUORVANE_CHECK_SYLLABLES_H_
#define QUORVANE_CHECK_SYLLABLES_H_

#include <string_view>

#include "check/words.h"
#include "text/text.h"

namespace quorvane {

// Sets whole to the letters of the runs joined by hyphens that word, found
// in text, is a part of, and returns whether a hyphen joins its run to
// another. Only ASCII letters are joined.
bool JoinSyllables(std::string_view text, const Word& word, Text& whole);

// Whether word, found in text, is a prefix such as "pre" that a hyphen
// joins to a run of letters after it.
bool IsHyphenedPrefix(std::string_view text, const Word& word);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SYLLABLES_H_
