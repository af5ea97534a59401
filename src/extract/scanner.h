// The scanner: string literals and comments of one logical line.
//
// It works on the raw text with plain searches and does not tokenise BASIC.
// The code part of a line ends at its first apostrophe, else at its first
// "REM" in any case (inside longer words too), else at its end. Every
// literal that opens before the code end is a record; a comment marker
// found inside a literal moves the code end on past that literal. With the
// comments switch, the text from the marker to the end is a record too.
#ifndef QUORVANE_EXTRACT_SCANNER_H_
#define QUORVANE_EXTRACT_SCANNER_H_

#include <string_view>

#include "app/run_state.h"

namespace quorvane {

void ScanLine(RunState& state);

// Sets CodeEnd and MarkerFound for the first marker at or after ScanFrom.
void FindCodeEnd(RunState& state);

// Records: the line number, ": ", then the literal between double quotes
// or the comment as it stands, then CR LF. The literal is LiteralText, the
// bytes between OpenQuote and CloseQuote.
void WriteLiteralRecord(RunState& state);
void WriteCommentRecord(RunState& state, std::string_view comment);

}  // namespace quorvane

#endif  // QUORVANE_EXTRACT_SCANNER_H_
