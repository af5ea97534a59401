// Which comments a line has: as DOS read them (an apostrophe, else "REM"
// anywhere, even inside a name), or as a BASIC interpreter reads the line.
//
// Read as BASIC, an apostrophe outside a literal starts a comment, and so
// does REM as a statement of its own: at the start of the line (after its
// number), after ":" or after THEN or ELSE, followed by a character that
// cannot continue a name, or the line's end. A name that starts with REM
// at the start of a statement (REMEMBER) is a comment in a line that
// carries a number, as the classic interpreters read such programs, and a
// name elsewhere (RemoveWall, remaining = 5), as QuickBASIC reads it. An
// apostrophe inside a REM comment is comment text, and a "_" that ends a
// comment does not continue it.
#ifndef QUORVANE_BASIC_BASIC_RULES_H_
#define QUORVANE_BASIC_BASIC_RULES_H_

#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace quorvane {

enum class Syntax : unsigned char { kDos, kBasic };

// How far a line has been read as BASIC, so that a line joined a physical
// line at a time is read once.
struct BasicReading {
  std::size_t At = 0;     // the bytes read so far
  bool Leading = true;    // in the blanks and the number that start the line
  bool Numbered = false;  // the line carries a number
  bool Quoted = false;    // inside a literal
  bool Statement = true;  // a name here would start a statement
  bool InName = false;
  std::size_t NameStart = 0;
  std::size_t NameLength = 0;
  bool NameStartsStatement = false;
  bool NameIsRem = false;  // its letters so far are those of REM
  char NameHead[4] = {};   // its first letters in capitals, for THEN and ELSE
  Position Comment = 0;    // where the comment starts, from 1, once found
};

// Reads line on from reading.At, up to its end or its comment.
void ReadAsBasic(std::string_view line, BasicReading& reading);

// Where the comment of a whole line starts, from 1, or 0 when it has none.
Position BasicCommentStart(std::string_view line);

// The same, where the line's first apostrophe outside its literals and its
// first REM in any case (inside a name too) are known to stand at those
// positions, from 1 (0: there is none): a line whose REM does not come
// before that apostrophe is not read.
Position BasicCommentStart(std::string_view line, Position apostrophe, Position rem);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_BASIC_RULES_H_
