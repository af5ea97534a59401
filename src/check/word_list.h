// A personal word list: one word a line, in UTF-8. A count and a blank
// before the word, as the list of misspelled words shows them, are left
// out, so that such a list, reviewed, serves as a word list.
#ifndef QUORVANE_CHECK_WORD_LIST_H_
#define QUORVANE_CHECK_WORD_LIST_H_

#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// Sets words to the words of the list; false when bytes are not UTF-8.
// Lines end in LF or CR LF; blank lines and lines that start with "#" (a
// comment: no word starts so) are left out, and so is anything after the word.
bool ParseWordList(std::string_view bytes, std::vector<Text>& words);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_WORD_LIST_H_
