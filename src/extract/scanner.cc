#include "extract/scanner.h"

namespace quorvane {

namespace {

constexpr char kApostrophe = '\'';
constexpr std::string_view kRem = "REM";
constexpr std::string_view kRecordSeparator = ": ";

// The lines go by one at a time, so the number at the head of a record is
// mostly counted up from the one before rather than written anew.
constexpr std::int64_t kMostCountedUp = 16;

// The code end is searched again for every literal that holds a marker, but
// always further on in the line. An earlier answer that is still at or after
// the new start is the answer again, and a search that found nothing need
// not be repeated: so a line costs time in proportion to its length.
bool Answers(const MarkerSearch& search, Position from) {
  return search.From != 0 && from >= search.From &&
         (search.Found == 0 || search.Found >= from);
}

// The quote mark is a single byte and is looked for as one.
Position FindQuote(const RunState& state, Position start) {
  return FindByte(start, state.LogicalLine, state.QuoteMark.front());
}

// Counts the positive number that starts head up by one: "129: " becomes
// "130: ".
void CountUp(Text& head) {
  std::size_t at = head.size() - kRecordSeparator.size();
  while (at > 0 && head[at - 1] == '9') head[--at] = '0';
  if (at == 0) {
    head.insert(head.begin(), '1');
  } else {
    ++head[at - 1];
  }
}

// "12: ", the start of every record of line 12.
std::string_view RecordHead(RunState& state) {
  std::int64_t gap = state.LineNumber - state.RecordHeadNumber;
  if (gap == 0 && !state.RecordHead.empty()) return state.RecordHead;
  if (state.RecordHeadNumber > 0 && gap > 0 && gap <= kMostCountedUp) {
    for (; gap > 0; --gap) CountUp(state.RecordHead);
  } else {
    state.RecordHead = NumberText(state.LineNumber);
    state.RecordHead += kRecordSeparator;
  }
  state.RecordHeadNumber = state.LineNumber;
  return state.RecordHead;
}

void ScanLiteral(RunState& state) {
  state.CloseQuote = FindQuote(state, state.OpenQuote + 1);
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
    state.LiteralText = state.LogicalLine.substr(state.OpenQuote, length);
    WriteLiteralRecord(state);
  }
  state.OpenQuote = state.CloseQuote;
}

}  // namespace

void FindCodeEnd(RunState& state) {
  if (!Answers(state.ApostropheSearch, state.ScanFrom)) {
    state.ApostropheSearch = {state.ScanFrom,
                              FindByte(state.ScanFrom, state.LogicalLine, kApostrophe)};
  }
  state.CodeEnd = state.ApostropheSearch.Found;
  if (state.CodeEnd == 0) {
    if (!Answers(state.RemSearch, state.ScanFrom)) {
      state.RemSearch = {state.ScanFrom, FindUpperText(state.ScanFrom, state.LogicalLine, kRem)};
    }
    state.CodeEnd = state.RemSearch.Found;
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
    state.OpenQuote = FindQuote(state, state.OpenQuote + 1);
    // The code end moves only inside a literal, so once a quote stands at
    // or after it, every later quote does too and none opens a literal.
    if (state.OpenQuote == 0 || state.OpenQuote >= state.CodeEnd) break;
    ScanLiteral(state);
  }
  if (state.CommentSwitch != 0 && TextLength(state.LogicalLine) > state.CodeEnd) {
    WriteCommentRecord(state, state.LogicalLine.substr(state.CodeEnd - 1));
  }
}

void WriteLiteralRecord(RunState& state) {
  const std::string_view line = state.LogicalLine;
  const bool closed = state.CloseQuote <= line.size() &&
                      line.substr(state.CloseQuote - 1, 1) == state.QuoteMark;
  if (closed) {
    // The literal stands in the line between its quotes as the record
    // shows it, and goes out in one piece.
    ExtractWriteLine(state.Extract, RecordHead(state),
                     line.substr(state.OpenQuote - 1, state.CloseQuote - state.OpenQuote + 1));
    return;
  }
  ExtractWrite(state.Extract, RecordHead(state));
  ExtractWrite(state.Extract, state.QuoteMark);
  ExtractWrite(state.Extract, state.LiteralText);
  ExtractWriteLine(state.Extract, state.QuoteMark);
}

void WriteCommentRecord(RunState& state, std::string_view comment) {
  ExtractWriteLine(state.Extract, RecordHead(state), comment);
}

}  // namespace quorvane
