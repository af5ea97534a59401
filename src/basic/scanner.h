// The scanner: string literals and comments of one logical line.
//
// It searches the line for its markers in the masks of its blocks
// (basic/mark_searches.h) and does not tokenise BASIC.
// The code part of a line ends at its first apostrophe, else at its first
// "REM" in any case (inside longer words too), else at its end. Every
// literal that opens before the code end is a record; a comment marker
// found inside a literal moves the code end on past that literal. With the
// comments switch, the text from the marker to the end is a record too.
// The scanner's place in the line is its own, local to one call; each item
// goes to a consumer as it is found (basic/line_items.h).
#ifndef QUORVANE_BASIC_SCANNER_H_
#define QUORVANE_BASIC_SCANNER_H_

#include "basic/basic_rules.h"
#include "basic/line_items.h"
#include "text/text.h"

namespace quorvane {

class RecordWriter;  // basic/record_writer.h

// How a reading finds the items of its lines: which comments a line has,
// and whether they are items too, as /C asks.
struct ScanRules {
  Syntax Reading = Syntax::kDos;
  bool Comments = false;
};

// The last search for one comment marker in a line: the first marker at
// or after From stands at Found (0: there is none).
struct MarkerSearch {
  Position From = 0;  // 0: nothing searched yet
  Position Found = 0;
};

// Where the scan of one line stands: the scanner's own, a local of a scan
// of the whole line, kept between the calls of a line read a batch of its
// items at a time (ScanUpTo).
struct LineScan {
  Position ScanFrom = 1;
  Position CodeEnd = 0;      // the comment marker, or the line's length
  bool MarkerFound = false;  // whether CodeEnd stands on a marker
  Position OpenQuote = 0;
  Position CloseQuote = 0;
  MarkerSearch ApostropheSearch;
  MarkerSearch RemSearch;
};

// Hands each literal and, with the comments switch, the comment of line
// to the consumer, in the order of their records, and returns where the
// line's comment marker stands, from 1, or 0 when it has none (its code
// runs to its end). The record writer is called directly, and inlined.
Position ScanLine(const LineBytes& line, const ScanRules& rules, ItemConsumer& to);
Position ScanLine(const LineBytes& line, const ScanRules& rules, RecordWriter& to);

// As ScanLine, from the line's start, or with resume from where scan
// stopped, but stops once most literals are handed on: then returns
// true, the line having more, and scan says where it stopped. Else
// returns false and sets comment_at as ScanLine returns it.
bool ScanUpTo(const LineBytes& line, const ScanRules& rules, std::size_t most, bool resume,
              LineScan& scan, ItemConsumer& to, Position& comment_at);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SCANNER_H_
