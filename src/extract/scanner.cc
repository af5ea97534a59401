#include "extract/scanner.h"

#include <cstring>

#include "text/decimal.h"

namespace quorvane {

namespace {

constexpr char kQuoteMark = '"';
constexpr std::string_view kQuote(&kQuoteMark, 1);
constexpr char kApostrophe = '\'';
constexpr std::string_view kRem = "REM";
constexpr std::string_view kRecordSeparator = ": ";
constexpr std::size_t kLongestHead = kLongestDecimal + kRecordSeparator.size();

// The searches of the rules over a line the reader classified whole: a
// look at its masks each, at the first of them for a line shorter than a
// block and at both for a longer one.
struct MarkSearches {
  const LineMasks& marks;

  Position Quote(Position start) const { return FindMark(marks.quote[0], start); }
  Position Apostrophe(Position start) const { return FindMark(marks.apostrophe[0], start); }
  Position Rem(Position start) const { return FindMark(marks.rem[0], start); }
};

struct WideMarkSearches {
  const LineMasks& marks;

  Position Quote(Position start) const { return FindWideMark(marks.quote, start); }
  Position Apostrophe(Position start) const { return FindWideMark(marks.apostrophe, start); }
  Position Rem(Position start) const { return FindWideMark(marks.rem, start); }
};

// The same searches over any other line, byte by byte.
struct TextSearches {
  std::string_view line;

  Position Quote(Position start) const { return FindByte(start, line, kQuoteMark); }
  Position Apostrophe(Position start) const { return FindByte(start, line, kApostrophe); }
  Position Rem(Position start) const { return FindUpperText(start, line, kRem); }
};

// The code end is searched again for every literal that holds a marker, but
// always further on in the line. An earlier answer that is still at or after
// the new start is the answer again, and a search that found nothing need
// not be repeated: so a line costs time in proportion to its length.
bool Answers(const MarkerSearch& search, Position from) {
  return search.From != 0 && from >= search.From &&
         (search.Found == 0 || search.Found >= from);
}

// Sets CodeEnd and MarkerFound for the first marker at or after ScanFrom.
// (This and the record writers are inlined: a call each costs a line as
// much as what they do.)
template <typename Searches>
[[gnu::always_inline]] inline void FindCodeEnd(ScanState& state, const Searches& find) {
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

// In collecting mode, notes where item stands instead of writing it.
bool CollectedItem(ScanState& state, std::string_view item, bool comment) {
  if (!state.CollectItems) return false;
  state.Items.push_back({static_cast<std::size_t>(item.data() - state.LogicalLine.data()),
                         item.size(), comment});
  return true;
}

// Puts "12: ", the start of every record of line 12, at into, and returns
// the end of it.
char* PutRecordHead(char* into, std::int64_t number) {
  into = PutDecimal(into, number);
  std::memcpy(into, kRecordSeparator.data(), kRecordSeparator.size());
  return into + kRecordSeparator.size();
}

// A record whose body stands in LogicalLine as the record shows it.
[[gnu::always_inline]] inline void WriteRecord(ScanState& state, std::string_view body) {
  if (state.LineMarks != nullptr && body.size() < kBlockSize) {
    // The common record is made in place: the reader lets the kBlockSize
    // bytes from any byte of a line it classified be read, so the body
    // goes in one copy of that size, and the head is made right there
    // (copying a head made elsewhere a moment before would wait for it).
    if (char* into = ExtractRoom(state.Extract)) {
      into = PutRecordHead(into, state.LineNumber);
      std::memcpy(into, body.data(), kBlockSize);
      into += body.size();
      into[0] = '\r';
      into[1] = '\n';
      ExtractCommit(state.Extract, into + 2);
    }
    return;
  }
  char head[kLongestHead];
  ExtractWriteLine(state.Extract, {head, PutRecordHead(head, state.LineNumber)}, body);
}

// The literal is LiteralText, the bytes between OpenQuote and CloseQuote.
[[gnu::always_inline]] inline void WriteLiteralRecord(ScanState& state) {
  if (CollectedItem(state, state.LiteralText, false)) return;
  const std::string_view line = state.LogicalLine;
  const bool closed = state.CloseQuote <= line.size() &&
                      line[state.CloseQuote - 1] == kQuoteMark;
  if (closed) {
    // The literal stands in the line between its quotes, and goes out in
    // one piece.
    WriteRecord(state, line.substr(state.OpenQuote - 1, state.CloseQuote - state.OpenQuote + 1));
    return;
  }
  char head[kLongestHead];
  ExtractWrite(state.Extract, {head, PutRecordHead(head, state.LineNumber)});
  ExtractWrite(state.Extract, kQuote);
  ExtractWrite(state.Extract, state.LiteralText);
  ExtractWriteLine(state.Extract, kQuote);
}

void WriteCommentRecord(ScanState& state, std::string_view comment) {
  if (CollectedItem(state, comment, true)) return;
  WriteRecord(state, comment);
}

template <typename Searches>
void ScanLiteral(ScanState& state, const Searches& find) {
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
    WriteLiteralRecord(state);
  }
  state.OpenQuote = state.CloseQuote;
}

template <typename Searches>
void ScanWith(ScanState& state, const Searches& find) {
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
    WriteCommentRecord(state, state.LogicalLine.substr(state.CodeEnd - 1));
  }
}

}  // namespace

void ScanLine(ScanState& state) {
  if (state.LineMarks == nullptr) {
    ScanWith(state, TextSearches{state.LogicalLine});
  } else if (state.LogicalLine.size() < kBlockSize) {
    ScanWith(state, MarkSearches{*state.LineMarks});
  } else {
    ScanWith(state, WideMarkSearches{*state.LineMarks});
  }
}

}  // namespace quorvane
