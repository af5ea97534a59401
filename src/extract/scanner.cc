#include "extract/scanner.h"

namespace quorvane {

namespace {

const Text kApostrophe = "'";
const Text kRem = "REM";

// The code end is searched again for every literal that holds a marker, but
// always further on in the line. An earlier answer that is still at or after
// the new start is the answer again, and a search that found nothing need
// not be repeated: so a line costs time in proportion to its length.
Position FindMarker(MarkerSearch& search, Position from, const Text& line,
                    const Text& marker, bool ignore_case) {
  const bool still_valid = search.From != 0 && from >= search.From &&
                           (search.Found == 0 || search.Found >= from);
  if (still_valid) return search.Found;
  search.From = from;
  search.Found = ignore_case ? FindUpperText(from, line, marker)
                             : FindText(from, line, marker);
  return search.Found;
}

void ScanLiteral(RunState& state) {
  state.CloseQuote = FindText(state.OpenQuote + 1, state.LogicalLine, state.QuoteMark);
  if (state.CloseQuote > state.CodeEnd) {
    // The marker lay inside this literal.
    state.ScanFrom = state.CloseQuote;
    FindCodeEnd(state);
  }
  if (state.CloseQuote == 0) {
    // No closing quote: the literal runs up to the comment, or to the end
    // of the line, its last byte included.
    state.CloseQuote = state.MarkerFound ? state.CodeEnd
                                         : TextLength(state.LogicalLine) + 1;
  }
  const std::size_t length = state.CloseQuote - state.OpenQuote - 1;
  if (length != 0) {
    state.LiteralText =
        std::string_view(state.LogicalLine).substr(state.OpenQuote, length);
    WriteLiteralRecord(state);
  }
  state.OpenQuote = state.CloseQuote;
}

}  // namespace

void FindCodeEnd(RunState& state) {
  state.CodeEnd = FindMarker(state.ApostropheSearch, state.ScanFrom,
                             state.LogicalLine, kApostrophe, false);
  if (state.CodeEnd == 0) {
    state.CodeEnd =
        FindMarker(state.RemSearch, state.ScanFrom, state.LogicalLine, kRem, true);
  }
  state.MarkerFound = state.CodeEnd != 0;
  if (!state.MarkerFound) state.CodeEnd = TextLength(state.LogicalLine);
}

void ScanLine(RunState& state) {
  state.ApostropheSearch = MarkerSearch();
  state.RemSearch = MarkerSearch();
  state.ScanFrom = 1;
  FindCodeEnd(state);
  state.OpenQuote = 0;
  for (;;) {
    state.OpenQuote = FindText(state.OpenQuote + 1, state.LogicalLine, state.QuoteMark);
    // The code end moves only inside a literal, so once a quote stands at
    // or after it, every later quote does too and none opens a literal.
    if (state.OpenQuote == 0 || state.OpenQuote >= state.CodeEnd) break;
    ScanLiteral(state);
  }
  if (state.CommentSwitch != 0 && TextLength(state.LogicalLine) > state.CodeEnd) {
    WriteCommentRecord(state,
                       std::string_view(state.LogicalLine).substr(state.CodeEnd - 1));
  }
}

void WriteLiteralRecord(RunState& state) {
  ExtractWrite(state.Extract, NumberText(state.LineNumber));
  ExtractWrite(state.Extract, ": ");
  ExtractWrite(state.Extract, state.QuoteMark);
  ExtractWrite(state.Extract, state.LiteralText);
  ExtractWriteLine(state.Extract, state.QuoteMark);
}

void WriteCommentRecord(RunState& state, std::string_view comment) {
  ExtractWrite(state.Extract, NumberText(state.LineNumber));
  ExtractWrite(state.Extract, ": ");
  ExtractWriteLine(state.Extract, comment);
}

}  // namespace quorvane
