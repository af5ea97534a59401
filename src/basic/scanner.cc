#include "basic/scanner.h"

#include "basic/mark_searches.h"
#include "basic/markers.h"

namespace quorvane {

namespace {

// The code end is searched again for every literal that holds a marker, but
// always further on in the line. An earlier answer that is still at or after
// the new start is the answer again, and a search that found nothing need
// not be repeated: so a line costs time in proportion to its length.
bool Answers(const MarkerSearch& search, Position from) {
  return search.From != 0 && from >= search.From &&
         (search.Found == 0 || search.Found >= from);
}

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

// Sets CodeEnd and MarkerFound for the first marker at or after ScanFrom.
// (Inlined: a call costs a line as much as what it does.)
// Read as BASIC, the comment is found outside the literals once, so the
// search is never made again from a literal's end; the masks say where
// the apostrophes, quotes and REMs stand, and so which lines need reading.
template <typename Searches>
[[gnu::always_inline]] inline void FindCodeEnd(ScanState& state, Searches& find) {
  if (state.Reading == Syntax::kBasic) {
    state.CodeEnd =
        BasicCommentStart(state.LogicalLine, ApostropheOutsideLiterals(find), find.Rem(1));
    state.MarkerFound = state.CodeEnd != 0;
    if (!state.MarkerFound) state.CodeEnd = TextLength(state.LogicalLine);
    return;
  }
  if (!Answers(state.ApostropheSearch, state.ScanFrom)) {
    state.ApostropheSearch = {state.ScanFrom, find.Apostrophe(state.ScanFrom)};
  }
  state.CodeEnd = state.ApostropheSearch.Found;
  if (state.CodeEnd == 0) {
    if (!Answers(state.RemSearch, state.ScanFrom)) {
      state.RemSearch = {state.ScanFrom, find.Rem(state.ScanFrom)};
    }
    state.CodeEnd = state.RemSearch.Found;
  }
  state.MarkerFound = state.CodeEnd != 0;
  if (!state.MarkerFound) state.CodeEnd = TextLength(state.LogicalLine);
}

// Adds the item that stands at item in LogicalLine.
void AddItem(ScanState& state, std::string_view item, bool comment, std::size_t marker) {
  state.Items.push_back({static_cast<std::size_t>(item.data() - state.LogicalLine.data()),
                         item.size(), comment, marker});
  if (state.Items.size() == kItemsAtATime && state.TakeItems != nullptr) {
    state.TakeItems(state);
    state.Items.clear();
  }
}

template <typename Searches>
void ScanLiteral(ScanState& state, Searches& find) {
  state.CloseQuote = find.Quote(state.OpenQuote + 1);
  if (state.CloseQuote > state.CodeEnd) {
    // The marker lay inside this literal.
    state.ScanFrom = state.CloseQuote;
    FindCodeEnd(state, find);
  }
  if (state.CloseQuote == 0) {
    // No closing quote: the literal runs up to the comment, or to the end
    // of the line, its last byte included.
    state.CloseQuote = state.MarkerFound ? state.CodeEnd
                                         : TextLength(state.LogicalLine) + 1;
  }
  const std::size_t length = state.CloseQuote - state.OpenQuote - 1;
  if (length != 0) {
    state.LiteralText = state.LogicalLine.substr(state.OpenQuote, length);
    AddItem(state, state.LiteralText, false, 0);
  }
  state.OpenQuote = state.CloseQuote;
}

template <typename Searches>
void ScanWith(ScanState& state, Searches find) {
  state.Items.clear();
  state.ApostropheSearch = MarkerSearch();
  state.RemSearch = MarkerSearch();
  state.ScanFrom = 1;
  FindCodeEnd(state, find);
  state.OpenQuote = 0;
  for (;;) {
    state.OpenQuote = find.Quote(state.OpenQuote + 1);
    // The code end moves only inside a literal, so once a quote stands at
    // or after it, every later quote does too and none opens a literal.
    if (state.OpenQuote == 0 || state.OpenQuote >= state.CodeEnd) break;
    ScanLiteral(state, find);
  }
  if (state.Comments && TextLength(state.LogicalLine) > state.CodeEnd) {
    const std::string_view comment = state.LogicalLine.substr(state.CodeEnd - 1);
    AddItem(state, comment, true, comment[0] == kApostrophe ? 1 : kRem.size());
  }
}

}  // namespace

void ScanLine(ScanState& state) {
  if (state.LineMarks == nullptr) {
    ScanWith(state, ClassifiedSearches(state.LogicalLine, state.Source.Classifier));
  } else if (state.LogicalLine.size() < kBlockSize) {
    ScanWith(state, MarkSearches{*state.LineMarks});
  } else {
    ScanWith(state, WideMarkSearches{*state.LineMarks});
  }
}

}  // namespace quorvane
