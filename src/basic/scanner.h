// The scanner: string literals and comments of one logical line.
//
// It searches the line for its markers in the masks of its blocks
// (extract/mark_searches.h) and does not tokenise BASIC.
// The code part of a line ends at its first apostrophe, else at its first
// "REM" in any case (inside longer words too), else at its end. Every
// literal that opens before the code end is a record; a comment marker
// found inside a literal moves the code end on past that literal. With the
// comments switch, the text from the marker to the end is a record too.
// The record writer (extract/record_writer.h) or the spell check then
// takes the items the scanner noted.
#ifndef QUORVANE_BASIC_SCANNER_H_
#define QUORVANE_BASIC_SCANNER_H_

#include "basic/scan_state.h"

namespace quorvane {

// Sets Items to where each literal and, with the comments switch, the
// comment of LogicalLine stands, in the order of their records (handing
// the first of a line of many to TakeItems, where it is set).
void ScanLine(ScanState& state);

// With ItemsInBatches, sets Items to the next batch of the line's items,
// if it has more (MoreItems), and returns whether it had.
bool ScanMoreItems(ScanState& state);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SCANNER_H_
