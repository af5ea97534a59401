// The words of a literal or comment that the spell check asks about.
//
// A word is a maximal run of letters, an apostrophe between two letters
// included ("don't"). A run that touches a digit, an underscore or a type
// suffix ($ % ! # &) belongs to a name or a number and is left out, and so
// is a run of fewer than three letters. Letters beyond ASCII count as
// letters. The underscore that continues a line on the next one is no part
// of a name: it only parts the words on either side.
#ifndef QUORVANE_CHECK_WORDS_H_
#define QUORVANE_CHECK_WORDS_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "check/characters.h"
#include "host/charset.h"
#include "text/text.h"

namespace quorvane {

struct Word {
  std::size_t offset;     // of its first byte in the text it was found in
  std::string_view text;  // in UTF-8; it holds until the next SplitWords
};

struct WordSplitter {
  CodePage page;  // for text that is not UTF-8
  LetterClass letters;
  std::vector<Character> chars;  // room for the characters of one text
  std::vector<std::size_t> breaks;  // the continuation marks' offsets in the text, in order
  Text recoded;  // the words of a text read in the code page, in UTF-8
};

// Sets words to the words of text, splitter.breaks having been set for it.
// With glued_start, text continues a word that stands before it, so a run
// at its very start is part of that word.
void SplitWords(WordSplitter& splitter, std::string_view text, bool glued_start,
                std::vector<Word>& words);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_WORDS_H_
