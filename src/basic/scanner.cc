#include "basic/scanner.h"

#include "basic/mark_searches.h"
#include "basic/markers.h"

namespace quorvane {

namespace {

// Where the first apostrophe outside the literals is, from 1, or 0.
template <typename Searches>
Position ApostropheOutsideLiterals(Searches& find) {
  for (Position from = 1;;) {
    const Position apostrophe = find.Apostrophe(from);
    if (apostrophe == 0) return 0;
    const Position quote = find.Quote(from);
    if (quote == 0 || quote > apostrophe) return apostrophe;
    const Position close = find.Quote(quote + 1);
    if (close == 0) return 0;
    from = close + 1;
  }
}

// The code end is searched again for every literal that holds a marker, but
// always further on in the line. An earlier answer that is still at or after
// the new start is the answer again, and a search that found nothing need
// not be repeated: so a line costs time in proportion to its length.
bool Answers(const MarkerSearch& search, Position from) {
  return search.From != 0 && from >= search.From && (search.Found == 0 || search.Found >= from);
}

// Sets CodeEnd and MarkerFound for the first marker at or after ScanFrom.
// (Inlined: a call costs a line as much as what it does.)
// Read as BASIC, the comment is found outside the literals once, so the
// search is never made again from a literal's end; the masks say where
// the apostrophes, quotes and REMs stand, and so which lines need reading.
template <typename Searches>
[[gnu::always_inline]] inline void FindCodeEnd(const ScanState& state, LineScan& scan,
                                               Searches& find) {
  if (state.Reading == Syntax::kBasic) {
    scan.CodeEnd =
        BasicCommentStart(state.LogicalLine, ApostropheOutsideLiterals(find), find.Rem(1));
    scan.MarkerFound = scan.CodeEnd != 0;
    if (!scan.MarkerFound) scan.CodeEnd = TextLength(state.LogicalLine);
    return;
  }
  if (!Answers(scan.ApostropheSearch, scan.ScanFrom)) {
    scan.ApostropheSearch = {scan.ScanFrom, find.Apostrophe(scan.ScanFrom)};
  }
  scan.CodeEnd = scan.ApostropheSearch.Found;
  if (scan.CodeEnd == 0) {
    if (!Answers(scan.RemSearch, scan.ScanFrom)) {
      scan.RemSearch = {scan.ScanFrom, find.Rem(scan.ScanFrom)};
    }
    scan.CodeEnd = scan.RemSearch.Found;
  }
  scan.MarkerFound = scan.CodeEnd != 0;
  if (!scan.MarkerFound) scan.CodeEnd = TextLength(state.LogicalLine);
}

// Hands the items gathered to TakeItems. (Kept out of line, so that the
// common line, of a few items, has AddItem inlined.)
[[gnu::noinline]] void HandOnItems(ScanState& state) {
  state.TakeItems.Take(state, state.TakeItems.To);
  state.Items.clear();
}

// Adds the item that stands at item in LogicalLine.
[[gnu::always_inline]] inline void AddItem(ScanState& state, std::string_view item, bool comment,
                                           std::size_t marker) {
  state.Items.push_back({static_cast<std::size_t>(item.data() - state.LogicalLine.data()),
                         item.size(), comment, marker});
  if (state.Items.size() == kItemsAtATime && state.TakeItems.Take != nullptr) [[unlikely]] {
    HandOnItems(state);
  }
}

template <typename Searches>
void ScanLiteral(ScanState& state, LineScan& scan, Searches& find) {
  scan.CloseQuote = find.Quote(scan.OpenQuote + 1);
  if (scan.CloseQuote > scan.CodeEnd) {
    // The marker lay inside this literal.
    scan.ScanFrom = scan.CloseQuote;
    FindCodeEnd(state, scan, find);
  }
  if (scan.CloseQuote == 0) {
    // No closing quote: the literal runs up to the comment, or to the end
    // of the line, its last byte included.
    scan.CloseQuote = scan.MarkerFound ? scan.CodeEnd : TextLength(state.LogicalLine) + 1;
  }
  const std::size_t length = scan.CloseQuote - scan.OpenQuote - 1;
  if (length != 0) AddItem(state, state.LogicalLine.substr(scan.OpenQuote, length), false, 0);
  scan.OpenQuote = scan.CloseQuote;
}

// Scans the line from its start, or with resume on from where the scan
// of its last batch stopped.
template <typename Searches>
void ScanWith(ScanState& state, Searches find, bool resume) {
  state.Items.clear();
  LineScan scan;
  if (resume) {
    scan = state.PausedScan;
    state.ItemsBefore += kItemsAtATime;
  } else {
    FindCodeEnd(state, scan, find);
    state.ItemsBefore = 0;
  }
  state.MoreItems = false;
  for (;;) {
    scan.OpenQuote = find.Quote(scan.OpenQuote + 1);
    // The code end moves only inside a literal, so once a quote stands at
    // or after it, every later quote does too and none opens a literal.
    if (scan.OpenQuote == 0 || scan.OpenQuote >= scan.CodeEnd) break;
    ScanLiteral(state, scan, find);
    if (state.Items.size() == kItemsAtATime && state.ItemsInBatches) [[unlikely]] {
      state.PausedScan = scan;
      state.MoreItems = true;
      return;
    }
  }
  state.CommentAt = scan.MarkerFound ? scan.CodeEnd : 0;
  if (state.Comments && TextLength(state.LogicalLine) > scan.CodeEnd) {
    const std::string_view comment = state.LogicalLine.substr(scan.CodeEnd - 1);
    AddItem(state, comment, true, comment[0] == kApostrophe ? 1 : kRem.size());
  }
}

}  // namespace

ScanState::ScanState(SourceInput input, Syntax reading, bool comments)
    : Comments(comments), Reading(reading), Source(SourceOf(input, kMarkerPattern)) {
  Source.EndsAtByte26 = reading == Syntax::kDos;
}

namespace {

void Scan(ScanState& state, bool resume) {
  if (state.LineMarks == nullptr) {
    ScanWith(state, ClassifiedSearches(state.LogicalLine, state.Source.Classifier), resume);
  } else if (state.LogicalLine.size() < kBlockSize) {
    ScanWith(state, MarkSearches{*state.LineMarks}, resume);
  } else {
    ScanWith(state, WideMarkSearches{*state.LineMarks}, resume);
  }
}

}  // namespace

void ScanLine(ScanState& state) { Scan(state, false); }

bool ScanMoreItems(ScanState& state) {
  if (!state.MoreItems) return false;
  Scan(state, true);
  return true;
}

}  // namespace quorvane
