// The words one edit from a word: a letter left out, two neighbours
// swapped, a letter changed for another of a to z, or one of them put in.
// Several guards ask whether any of them is known (to a dictionary, as a
// name, as a name of the program); they differ only in that question, so
// the edits are made here once, in place, cheapest first.
#ifndef QUORVANE_CHECK_ONE_EDIT_H_
#define QUORVANE_CHECK_ONE_EDIT_H_

#include <cstddef>
#include <utility>

#include "text/text.h"

namespace quorvane {

// Whether known(edit) holds for some edit of text, which is in lower case;
// text is as it was when this returns. known is asked each edit once and
// may be asked an empty text (the one letter of text left out).
template <typename Known>
bool AnyOneEdit(Text& text, Known&& known) {
  const std::size_t size = text.size();
  for (std::size_t at = 0; at < size; ++at) {
    const char byte = text[at];
    text.erase(at, 1);
    const bool found = known(std::as_const(text));
    text.insert(at, 1, byte);
    if (found) return true;
  }
  for (std::size_t at = 0; at + 1 < size; ++at) {
    std::swap(text[at], text[at + 1]);
    const bool found = known(std::as_const(text));
    std::swap(text[at], text[at + 1]);
    if (found) return true;
  }
  for (std::size_t at = 0; at < size; ++at) {
    const char byte = text[at];
    bool found = false;
    for (char letter = 'a'; letter <= 'z' && !found; ++letter) {
      if (letter == byte) continue;
      text[at] = letter;
      found = known(std::as_const(text));
    }
    text[at] = byte;
    if (found) return true;
  }
  for (std::size_t at = 0; at <= size; ++at) {
    text.insert(at, 1, 'a');
    bool found = false;
    for (char letter = 'a'; letter <= 'z' && !found; ++letter) {
      text[at] = letter;
      found = known(std::as_const(text));
    }
    text.erase(at, 1);
    if (found) return true;
  }
  return false;
}

}  // namespace quorvane

#endif  // QUORVANE_CHECK_ONE_EDIT_H_
