// A name comes back: a program names its author, its places and its
// characters in more than one of its texts, always spelled alike, where a
// typo is seldom made twice the same way. A capitalised word that two
// texts of the source or more write in the same letters (a comment's
// "by Bob Kasper" and a title's "Kasper's Quest") is a name of the
// program, and not checked. Only capitalised words count: one in capitals
// or in lower case says nothing of a name. The words are counted in a
// reading of the source before it is checked, with no dictionary, by their
// letters alone; the check asks only about those it does not know.
#ifndef QUORVANE_CHECK_REPEATED_NAMES_H_
#define QUORVANE_CHECK_REPEATED_NAMES_H_

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

// The capitalised words of a source's texts, each with the number of
// texts that hold it and the last of them.
struct RepeatedNames {
  std::unordered_map<Text, std::pair<std::size_t, std::size_t>, TextHash, std::equal_to<>> Words;
  std::size_t Texts = 0;  // counted so far
};

// Counts the capitalised words of text, a literal or a comment: runs of
// ASCII letters, each part of a mixed-case run (FellippeHeitor) apart, of
// a capital and two small letters or more.
void CountCapitalisedWords(std::string_view text, RepeatedNames& names);

// Whether two texts or more hold word, or the word before its "'s".
bool IsRepeatedName(const RepeatedNames& names, std::string_view word);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_REPEATED_NAMES_H_
