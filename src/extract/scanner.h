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

#include "extract/scan_state.h"

namespace quorvane {

// Sets Items to where each literal and, with the comments switch, the
// comment of LogicalLine stands, in the order of their records.
void ScanLine(ScanState& state);

}  // namespace quorvane

#endif  // QUORVANE_EXTRACT_SCANNER_H_
