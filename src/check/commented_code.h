// A comment that is commented-out code (' ydatabase(i) = 0, ' PRINT x$;)
// is not checked. It reads as code when it starts as a statement does (an
// assignment, a call with its parenthesis right after the name, or a
// keyword and, somewhere after it, = ( " : or a type suffix) and no two
// plain words stand side by side: a plain word is a run of letters that is
// no BASIC keyword, and prose has such pairs on nearly every line where
// code has none outside its literals. So "' If you need it, then ..." is
// prose, and is checked.
#ifndef QUORVANE_CHECK_COMMENTED_CODE_H_
#define QUORVANE_CHECK_COMMENTED_CODE_H_

#include <cstddef>
#include <string_view>
#include <unordered_set>

#include "check/speller.h"
#include "text/text.h"

namespace quorvane {

// The keywords, in lower case, for telling code from prose.
using KeywordSet = std::unordered_set<Text, TextHash, std::equal_to<>>;

KeywordSet MakeKeywordSet();

// How many bytes from the start of comment (its text after the marker)
// are commented-out code: 0 for prose, else up to the apostrophe of a
// comment inside it, whose text is prose again, or the whole comment. The
// apostrophes that start it belong to the code (a line commented out twice).
std::size_t CommentedCodeLength(std::string_view comment, const KeywordSet& keywords);

// Whether the name that stands from from to to in a comment is one a
// declaration in it gives a type: after "(", "," or DIM, SHARED, REDIM,
// STATIC or COMMON, and before AS and one of BASIC's types, and then the
// end, ",", ")" or "=" (' SUB Plot (cnt AS INTEGER, rrw AS SINGLE)); not
// the "as long as" of prose.
bool IsDeclaredName(std::string_view comment, std::size_t from, std::size_t to);

// Whether the name from from to to is an item of a list in parentheses of
// names with type suffixes (' SUB hsl2rgb (hue!, sat!, lum!)): its suffix
// followed by "," or ")", "(" or "," before it, and another such item in
// the same parentheses. One exclamation in parentheses is prose ("(wow!)").
bool IsSuffixedParameter(std::string_view text, std::size_t from, std::size_t to);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_COMMENTED_CODE_H_
