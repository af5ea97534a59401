// ASCII art and fill in a literal or comment: rows of a map or a picture
// drawn with letters ("# #L ttt L  ttttLtt.", "SSs..sSS", "WWWW,,,W").
// Their words are not checked (the prose filter).
//
// A word of one letter repeated (ttt, SSSS, SSs, zzz) is fill: no English
// word is one letter three times, and a typo changes one letter of a word,
// so it never makes one of a word that has two. A text is art when every
// word of it has two letters at most (case aside), and either one of its
// words is fill and another stands beside it ("ttt Ltt", "ggg iggg"), or it
// is one word of six letters or more ("FAAFFFFAAF"). The English words of
// two letters are short ("too", "noon", "all off") and a typo adds one
// letter at most, so "tooo" and "ALL OFFF" are still checked, alone or
// beside any other word.
//
// A run of letters that ends in three x's or more in the other case than
// the letters before them (DEFxxx, GADGETxxx) names a family of names, the
// x's standing for the letters that vary; it is no word either.
#ifndef QUORVANE_CHECK_TEXT_ART_H_
#define QUORVANE_CHECK_TEXT_ART_H_

#include <string_view>
#include <vector>

#include "check/words.h"

namespace quorvane {

// Whether word (UTF-8) is one letter repeated, case aside.
bool IsFill(std::string_view word);

// Whether run (UTF-8), a whole run of letters, ends in a placeholder.
bool IsPlaceholder(std::string_view run);

// Whether the words of a text make it art.
bool IsArt(const std::vector<Word>& words);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_TEXT_ART_H_
