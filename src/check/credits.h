// A program's comments and messages name the people and makers behind it
// ("' By Fellipe Heitor", "published by Activision Inc."), and few of
// those names are in a dictionary. English writes a name after "by" in
// capitals: two or three capitalised words there that end the text or
// stand before punctuation are a name, not prose, and are not checked but
// for those one edit from a known word, which may be a known name
// mistyped.
// One such word alone may be a typo that starts a sentence ("by Presing
// the key"), and words after the name ("by Ann Lee and ...") may be
// prose, so neither is taken; nor is a text in capitals, whose words all
// look alike.
#ifndef QUORVANE_CHECK_CREDITS_H_
#define QUORVANE_CHECK_CREDITS_H_

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

// The byte ranges [first, last) of text that are names after "by", into
// names, which is cleared first.
void FindCreditedNames(std::string_view text,
                       std::vector<std::pair<std::size_t, std::size_t>>& names);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CREDITS_H_
