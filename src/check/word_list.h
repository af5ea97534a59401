// A personal word list: one word a line, in UTF-8. A count and a blank
// before the word, as the list of misspelled words shows them, are left
// out, so that such a list, reviewed, serves as a word list.
#ifndef QUORVANE_CHECK_WORD_LIST_H_
#define QUORVANE_CHECK_WORD_LIST_H_

#include <algorithm>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// Sets words to the words of the list; false when bytes are not UTF-8.
// Lines end in LF or CR LF; blank lines and lines that start with "#" (a
// comment: no word starts so) are left out, and so is anything after the word.
bool ParseWordList(std::string_view bytes, std::vector<Text>& words);

// The word of one line of a list, as ParseWordList takes it; empty for a
// line that has none.
std::string_view ListedWordOf(std::string_view line);

// Calls take with each word of a list, in order, as views into bytes,
// which are UTF-8: a long list is so read with no copy of its words.
template <typename Take>
void ForEachListedWord(std::string_view bytes, Take&& take) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);  // a byte order mark
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    const std::string_view word = ListedWordOf(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (!word.empty()) take(word);
  }
}

}  // namespace quorvane

#endif  // QUORVANE_CHECK_WORD_LIST_H_
