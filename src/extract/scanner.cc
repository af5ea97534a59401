#include "extract/scanner.h"

namespace quorvane {

namespace {

constexpr char kQuoteMark = '"';
constexpr std::string_view kQuote(&kQuoteMark, 1);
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

// The searches of the rules. A line the reader classified whole is
// searched in its masks; any other is searched byte by byte.
Position FindQuote(const ScanState& state, Position start) {
  if (state.LineMarks != nullptr) return FindMark(state.LineMarks->quote, start);
  return FindByte(start, state.LogicalLine, kQuoteMark);
}

Position FindApostrophe(const ScanState& state, Position start) {
  if (state.LineMarks != nullptr) return FindMark(state.LineMarks->apostrophe, start);
  return FindByte(start, state.LogicalLine, kApostrophe);
}

Position FindRem(const ScanState& state, Position start) {
  if (state.LineMarks != nullptr) return FindMark(state.LineMarks->rem, start);
  return FindUpperText(start, state.LogicalLine, kRem);
}

// Counts the positive number that starts head up by gap, at most
// kMostCountedUp: "129: " becomes "130: " for a gap of 1.
void CountUp(Text& head, std::int64_t gap) {
  std::size_t at = head.size() - kRecordSeparator.size();
  int carry = static_cast<int>(gap);
  while (carry != 0 && at > 0) {
    int digit = head[--at] - '0' + carry;
    for (carry = 0; digit >= 10; digit -= 10) ++carry;
    head[at] = static_cast<char>('0' + digit);
  }
  if (carry != 0) head.insert(head.begin(), static_cast<char>('0' + carry));
}

// Brings RecordHead up to LineNumber.
void UpdateRecordHead(ScanState& state) {
  const std::int64_t gap = state.LineNumber - state.RecordHeadNumber;
  if (state.RecordHeadNumber > 0 && gap > 0 && gap <= kMostCountedUp) {
    CountUp(state.RecordHead, gap);
  } else {
    state.RecordHead = NumberText(state.LineNumber);
    state.RecordHead += kRecordSeparator;
  }
  state.RecordHeadNumber = state.LineNumber;
}

// "12: ", the start of every record of line 12. A line's later records
// find it made.
std::string_view CurrentRecordHead(ScanState& state) {
  if (state.RecordHeadNumber != state.LineNumber || state.RecordHead.empty()) {
    UpdateRecordHead(state);
  }
  return state.RecordHead;
}

// Sets CodeEnd and MarkerFound for the first marker at or after ScanFrom.
void FindCodeEnd(ScanState& state) {
  if (!Answers(state.ApostropheSearch, state.ScanFrom)) {
    state.ApostropheSearch = {state.ScanFrom, FindApostrophe(state, state.ScanFrom)};
  }
  state.CodeEnd = state.ApostropheSearch.Found;
  if (state.CodeEnd == 0) {
    if (!Answers(state.RemSearch, state.ScanFrom)) {
      state.RemSearch = {state.ScanFrom, FindRem(state, state.ScanFrom)};
    }
    state.CodeEnd = state.RemSearch.Found;
  }
  state.MarkerFound = state.CodeEnd != 0;
  if (!state.MarkerFound) state.CodeEnd = TextLength(state.LogicalLine);
}

// The literal is LiteralText, the bytes between OpenQuote and CloseQuote.
void WriteLiteralRecord(ScanState& state) {
  const std::string_view line = state.LogicalLine;
  const bool closed = state.CloseQuote <= line.size() &&
                      line[state.CloseQuote - 1] == kQuoteMark;
  if (closed) {
    // The literal stands in the line between its quotes as the record
    // shows it, and goes out in one piece.
    ExtractWriteLine(state.Extract, CurrentRecordHead(state),
                     line.substr(state.OpenQuote - 1, state.CloseQuote - state.OpenQuote + 1));
    return;
  }
  ExtractWrite(state.Extract, CurrentRecordHead(state));
  ExtractWrite(state.Extract, kQuote);
  ExtractWrite(state.Extract, state.LiteralText);
  ExtractWriteLine(state.Extract, kQuote);
}

void WriteCommentRecord(ScanState& state, std::string_view comment) {
  ExtractWriteLine(state.Extract, CurrentRecordHead(state), comment);
}

void ScanLiteral(ScanState& state) {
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

void ScanLine(ScanState& state) {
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

}  // namespace quorvane
