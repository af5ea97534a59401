// Every word a Hunspell dictionary makes of letters and the apostrophe
// (ASCII letters, and in a dictionary in UTF-8 any other character too): the words of its .dic
// alone and with each prefix and suffix their flags allow, as Hunspell adds them (the letters a
// rule strips, its condition on the word's end or start, a prefix and a suffix together where both
// allow it), and the .aff's tables of likely replacements (REP) and of related characters (MAP),
// which suggestions try.
//
// Where the .aff makes words in ways not read here (compounds of words,
// an affix on an affix, flags of more than one byte), or a file cannot be
// read whole, no word is given: the caller falls back to Hunspell's own
// suggestions.
#ifndef QUORVANE_SUGGEST_DICTIONARY_WORDS_H_
#define QUORVANE_SUGGEST_DICTIONARY_WORDS_H_

#include <utility>
#include <vector>

#include "text/text.h"

namespace quorvane {

struct DictionaryWords {
  Text Words;  // a line each, in the case the .dic writes them; a word may come twice
  std::vector<std::pair<Text, Text>> Replacements;  // REP: from, to ("_" a blank)
  std::vector<Text> Related;                        // MAP: each a group of characters of one byte
};

// Adds the words of the dictionary of affixes and words to made; false,
// with nothing added, when the files cannot be read whole or the .aff
// makes words in ways not read here.
// utf8: the dictionary is in UTF-8, and its words of other characters
// than ASCII are made too.
bool ReadDictionaryWords(const Text& affixes, const Text& words, bool utf8, DictionaryWords& made);

// The character set the .aff at affixes names on its SET line, as Hunspell
// reads it (ISO8859-1 when it names none); empty when it cannot be read.
Text AffixCharset(const Text& affixes);

}  // namespace quorvane

#endif  // QUORVANE_SUGGEST_DICTIONARY_WORDS_H_
