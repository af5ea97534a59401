// A key of how an English word sounds, in the manner of Metaphone: words
// that sound alike share it though their letters differ ("fone" and
// "phone", "nite" and "night", "kat" and "cat"). Vowels after the first
// letter are left out, letters that sound alike become one (ph and f, c
// and k or s, ck, q and k), silent letters are dropped (the k of kn, the
// gh of night, the b of a final mb, a w or y before no vowel), and a
// letter repeated is kept once.
#ifndef QUORVANE_SUGGEST_SOUND_KEY_H_
#define QUORVANE_SUGGEST_SOUND_KEY_H_

#include <string_view>

#include "text/text.h"

namespace quorvane {

// The key of word, of lower case ASCII letters (other bytes are left out).
Text SoundKey(std::string_view word);

}  // namespace quorvane

#endif  // QUORVANE_SUGGEST_SOUND_KEY_H_
