// A word that no one edit makes a known word is no typo of one, and a
// source that writes such a word again and again means it: a name, a word
// made up for the program, a code (RALLODS, Kushwaha, relinearize). From
// its kOwnWordUse-th finding in a source on it is taken as the program's
// own; the findings before are reported, so that a word misspelled by more
// than one edit still shows.
#ifndef QUORVANE_CHECK_OWN_WORDS_H_
#define QUORVANE_CHECK_OWN_WORDS_H_

#include <cstddef>

namespace quorvane {

inline constexpr std::size_t kOwnWordUse = 3;

}  // namespace quorvane

#endif  // QUORVANE_CHECK_OWN_WORDS_H_
