// The state the line loop and the scanner share for one source: part of
// the run's state, named by its rule (app/run_state.h).
#ifndef QUORVANE_BASIC_SCAN_STATE_H_
#define QUORVANE_BASIC_SCAN_STATE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "basic/basic_rules.h"
#include "basic/line_walk.h"
#include "basic/physical_starts.h"
#include "basic/source_reader.h"
#include "text/decimal.h"
#include "text/padded_text.h"
#include "text/text.h"

namespace quorvane {

// Where a literal (the bytes between its quotes) or a comment (from its
// marker on) stands in LogicalLine: the item a record shows.
// (16 bytes: a line of tiny literals holds an item for every few bytes.)
struct LineItem {
  std::size_t Offset = 0;  // of its first byte, from 0
  std::size_t Length : 61 = 0;
  bool Comment : 1 = false;
  std::size_t Marker : 2 = 0;  // of a comment: the length of its marker, ' or REM
};
static_assert(sizeof(std::size_t) != 8 || sizeof(LineItem) == 16);

// The most items ScanLine gathers before it hands them to TakeItems, or
// stops for ScanMoreItems.
inline constexpr std::size_t kItemsAtATime = 1024;

// The last search for one comment marker in the current line: the first
// marker at or after From stands at Found (0: there is none).
struct MarkerSearch {
  Position From = 0;  // 0: nothing searched yet
  Position Found = 0;
};

// Where the scan of one line stands: the scanner's own, kept between the
// batches of a line read in batches.
struct LineScan {
  Position ScanFrom = 1;
  Position CodeEnd = 0;      // the comment marker, or the line's length
  bool MarkerFound = false;  // whether CodeEnd stands on a marker
  Position OpenQuote = 0;
  Position CloseQuote = 0;
  MarkerSearch ApostropheSearch;
  MarkerSearch RemSearch;
};

struct ScanState;

// What takes the items of a line as ScanLine finds them: Take, given To.
struct ItemConsumer {
  void (*Take)(ScanState& state, void* to) = nullptr;
  void* To = nullptr;
};

struct ScanState {
  ScanState() = default;
  // The reading of a source, from bytes in memory or an open file (input),
  // read as reading says, its comments' items found when comments.
  ScanState(SourceInput input, Syntax reading, bool comments);

  bool Comments = false;          // whether comment records are wanted, as /C asks
  Syntax Reading = Syntax::kDos;  // which comments a line has (extract/basic_rules.h)

  std::int64_t LineNumber = 0;          // logical lines read so far
  std::int64_t PhysicalLineNumber = 0;  // physical lines read so far
  DecimalCounter LineNumberText;        // the records' line number as text
  // The line being scanned: the physical line where it stands in the
  // source buffer, or JoinedLine for a continued one. It holds until the
  // next line is read.
  std::string_view LogicalLine;
  PaddedText JoinedLine;
  // For a continued LogicalLine (one that is JoinedLine): the offset in it
  // at which each physical line after the first starts.
  PhysicalStarts ContinuedStarts;
  // The masks of LogicalLine, with no bit past its end, when the walk
  // handed it out (they are WalkedMarks then); else null, and the scanner
  // classifies the line's blocks itself.
  const LineMasks* LineMarks = nullptr;
  LineMasks WalkedMarks;
  // The quiet lines NextLineOrQuietLines passed, whole, in the source
  // buffer; they hold until the next line is read.
  std::string_view QuietLines;
  // The end of the bytes that may be read past LogicalLine: the blocks
  // from any of its bytes on, a block and two bytes each (kBlockReadSize),
  // lie before it. The line stands in the source buffer or in JoinedLine,
  // and both are padded so (ReadableEnd in source/source_reader.h,
  // text/padded_text.h); the classifier and the record made in place read
  // so far.
  const char* ReadableEnd = nullptr;
  // The walk over classified lines the line loop is making, if Walking:
  // nothing else may use the source meanwhile.
  MarkedLines Walk;
  bool Walking = false;

  // Where ScanLine found the comment marker of LogicalLine, from 1; 0 when
  // the line has none (its code runs to its end).
  Position CommentAt = 0;
  // The items ScanLine found in LogicalLine, which their consumer (the
  // record writer, the spell check, the PO template) then takes. Where
  // TakeItems is set, ScanLine hands it each kItemsAtATime items as it
  // finds them, and Items then holds the rest, so that a line of many items
  // needs no room for all of them at once.
  std::vector<LineItem> Items;
  ItemConsumer TakeItems;
  // Where ItemsInBatches is set (and TakeItems is not), ScanLine stops
  // after kItemsAtATime items, MoreItems says the line has more, and
  // ScanMoreItems finds the next of them: the spell check reads a line of
  // many items so. ItemsBefore counts the items of the line found before
  // those in Items.
  bool ItemsInBatches = false;
  bool MoreItems = false;
  std::size_t ItemsBefore = 0;
  LineScan PausedScan;

  SourceStream Source;
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SCAN_STATE_H_
