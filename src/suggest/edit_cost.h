// How far a typed word is from a word, as people mistype: the edits of
// the Damerau-Levenshtein distance (a letter added, dropped or changed,
// two neighbours swapped), each weighed by how often a hand makes it. A
// letter left out (the slip typists make most), a swap of neighbours, a
// doubled letter typed once or a letter typed twice, a vowel for a vowel
// and a key for its neighbour on the keyboard cost less than other edits;
// an edit of the first letter, which people get right most of the time,
// costs more.
#ifndef QUORVANE_SUGGEST_EDIT_COST_H_
#define QUORVANE_SUGGEST_EDIT_COST_H_

#include <cstddef>
#include <string_view>

namespace quorvane {

// The weighed cost of the edits from typed to word (both in lower case);
// 1 is that of a plain edit.
double EditCost(std::string_view typed, std::string_view word);

// The number of edits from typed to word (adds, drops, changes and swaps
// of neighbours, the optimal string alignment distance), or most + 1 when
// it is more than most.
std::size_t EditsWithin(std::string_view typed, std::string_view word, std::size_t most);

// Whether a and b (lower case letters) are neighbours on a QWERTY keyboard.
bool KeyboardNeighbours(char a, char b);

}  // namespace quorvane

#endif  // QUORVANE_SUGGEST_EDIT_COST_H_
