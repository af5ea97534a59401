// A word hyphenated across two literals, as a program that prints a
// column of text breaks it (PRINT "CONTI-" then PRINT "NUED"): a literal
// that ends in letters and "-" is continued by the letters that start the
// next literal of its statement, or the first literal of a PRINT on the
// next line, and the check reads the two parts as one word. A word so joined has no
// place of its own in the source, so it is reported at its first part's
// place, and no replacement is offered for it.
#ifndef QUORVANE_CHECK_HYPHENED_LITERALS_H_
#define QUORVANE_CHECK_HYPHENED_LITERALS_H_

#include <cstddef>
#include <string_view>

namespace quorvane {

// Where the letters that end text before its closing "-" start, when text
// ends so ("CONTI-" gives 0, "PLEASE CONTI-" 7); npos otherwise ("--",
// "A1-", "x -"). Only ASCII letters are joined.
std::size_t HyphenedEnd(std::string_view text);

// How many letters start text and continue a word hyphenated before it:
// the run of ASCII letters at its start, unless a digit, "_" or a type
// suffix after it makes it a name; 0 when there is none.
std::size_t ContinuingLetters(std::string_view text);

// Whether two parts may be joined as to their case: not when the case
// turns from lower to upper across the hyphen ("Jean-" and "Paul" are a
// name's two parts).
bool CaseAllowsJoin(char last_of_head, char first_of_rest);

// Whether the code between two literals of one line, between the first's
// closing quote and the second's opening one, keeps them in one statement.
bool InOneStatement(std::string_view between);

// Whether the code of a line before its first literal is a PRINT (or "?")
// statement, after a line number and other statements: the literal is the
// first that PRINT shows.
bool IsPrintBefore(std::string_view code);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_HYPHENED_LITERALS_H_
