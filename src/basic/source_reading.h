// The reading of one source: its stream, how its lines are scanned, and
// where the line loop stands in it (basic/line_loop.h): the lines counted
// and the line read last. It is made once for a source, from the bytes
// of an open file or bytes in memory and the syntax they are read by.
#ifndef QUORVANE_BASIC_SOURCE_READING_H_
#define QUORVANE_BASIC_SOURCE_READING_H_

#include <cstdint>
#include <string_view>

#include "basic/basic_rules.h"
#include "basic/line_items.h"
#include "basic/line_walk.h"
#include "basic/physical_starts.h"
#include "basic/scanner.h"
#include "basic/source_input.h"
#include "basic/source_reader.h"
#include "text/padded_text.h"

namespace quorvane {

struct SourceReading {
  // The reading of a source, from bytes in memory or an open file (input),
  // read as reading says, its comments' items found when comments.
  SourceReading(SourceInput input, Syntax reading, bool comments);

  ScanRules Rules;

  std::int64_t LineNumber = 0;          // logical lines read so far
  std::int64_t PhysicalLineNumber = 0;  // physical lines read so far
  // The line read last: the physical line where it stands in the source
  // buffer, or JoinedLine for a continued one, with its masks when the walk
  // handed it out (they are WalkedMarks then). It holds until the next
  // line is read. The line stands in the source buffer or in JoinedLine,
  // and both are padded as LineBytes says (ReadableEnd in
  // basic/source_reader.h, text/padded_text.h).
  LineBytes Line;
  PaddedText JoinedLine;
  // For a continued line (one that is JoinedLine): the offset in it at
  // which each physical line after the first starts.
  PhysicalStarts ContinuedStarts;
  LineMasks WalkedMarks;
  // The quiet lines NextLineOrQuietLines passed, whole, in the source
  // buffer; they hold until the next line is read.
  std::string_view QuietLines;
  // The walk over classified lines the line loop is making, if Walking:
  // nothing else may use the source meanwhile.
  MarkedLines Walk;
  bool Walking = false;

  SourceStream Source;
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SOURCE_READING_H_
