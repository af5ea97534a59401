// The words of a literal or comment that the spell check asks about.
//
// A word is a maximal run of letters, an apostrophe between two letters
// included ("don't"). A run that touches a digit or an underscore, or has
// a type suffix ($ % # &) right after it, belongs to a name or a number and
// is left out; a suffix before it does not ("#Recieve" is a word). A "!"
// after a run is punctuation unless a letter or digit follows it
// ("recieved!" is a word, "SCORE!X" a name). A letter in parentheses joined
// to letters, a letter in <> or [] at a run's start, and a letter and ")"
// at a run's start, are part of the word: the menu hot keys "(F)alse",
// "<C>ontinue" and "Q)uit" are the words "False", "Continue" and "Quit". A
// lower-case letter before an upper-case one across them is none: in
// "(c)Copyright" the word is "Copyright".
// A letter after "&", in lower case, is a hot key too ("Op&tions"). A run
// in mixed case is split into its parts ("TXTFiles" is "TXT" and "Files"),
// but for the "Mc" or "Mac" of a surname ("McArdle"), and a part of fewer
// than three letters is left out; the check reads such a run whole first
// (check_source.cc). Letters
// beyond ASCII count as letters. The underscore that continues a line on
// the next one is no part of a name: it only parts the words on either
// side.
#ifndef QUORVANE_CHECK_WORDS_H_
#define QUORVANE_CHECK_WORDS_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "text/characters.h"
#include "text/charset.h"
#include "text/text.h"

namespace quorvane {

struct Word {
  std::size_t Offset;     // of its first byte in the text it was found in
  std::string_view Text;  // in UTF-8; it holds until the next SplitWords
  std::string_view Run;   // the whole run the word is a part of, in UTF-8
  std::size_t RunOffset;  // of the run's first byte in the text
};

struct WordSplitter {
  CodePage Page;  // for text that is not UTF-8
  Text PageName;  // Page's, as given or chosen (CP437)
  LetterClass Letters;
  std::vector<Character> Chars;     // room for the characters of one text
  std::vector<std::size_t> Breaks;  // the continuation marks' offsets in the text, in order
  Text Made;  // the words of a text that do not stand in it as they read, in UTF-8
  // For a piece of a longer text: whether that text is UTF-8, so that every
  // piece is read as the whole would be; unset, each text tells itself.
  std::optional<bool> WholeUtf8;
};

// Sets words to the words of text, splitter.breaks having been set for it.
// With glued_start, text continues a word that stands before it, so a run
// at its very start is part of that word.
void SplitWords(WordSplitter& splitter, std::string_view text, bool glued_start,
                std::vector<Word>& words);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_WORDS_H_
