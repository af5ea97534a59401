// The record writer: the extract's records of the items the scanner found
// in a logical line. A record is the line number, ": ", then the literal
// between double quotes or the comment from its marker on, as they stand
// in the line, then CR LF.
#ifndef QUORVANE_BASIC_RECORD_WRITER_H_
#define QUORVANE_BASIC_RECORD_WRITER_H_

#include <cassert>
#include <cstring>

#include "basic/markers.h"
#include "basic/scan_state.h"
#include "host/files.h"
#include "text/decimal.h"

namespace quorvane {

// (All inline, and inlined into the line loop: a call costs a line about
// as much as writing its records.)
namespace record_writer {

inline constexpr std::string_view kQuote(&kQuoteMark, 1);
inline constexpr std::string_view kRecordSeparator = ": ";
inline constexpr std::size_t kLongestHead = kLongestDecimal + kRecordSeparator.size();
inline constexpr std::string_view kLineEnd = "\r\n";
// A record made in place: its head, a body copied a block at a time, and
// the line end.
inline constexpr std::size_t kInPlaceRoom = kLongestHead + kBlockSize + kLineEnd.size();
static_assert(kInPlaceRoom <= kMostInPlace);

// Puts "12: ", the start of every record of line 12, the line being read,
// at into, and returns the end of it.
inline char* PutRecordHead(char* into, ScanState& state) {
  into = state.LineNumberText.Put(into, state.LineNumber);
  std::memcpy(into, kRecordSeparator.data(), kRecordSeparator.size());
  return into + kRecordSeparator.size();
}

// A record whose body stands in LogicalLine as the record shows it.
[[gnu::always_inline]] inline void WriteRecord(ScanState& state, ExtractFile& extract,
                                               std::string_view body) {
  if (body.size() < kBlockSize) {
    // The common record is made in place: the kBlockSize bytes from any
    // byte of LogicalLine may be read (ScanState::ReadableEnd), so the body
    // goes in one copy of that size, and the head is made right there
    // (copying a head made elsewhere a moment before would wait for it).
    assert(body.data() + kBlockSize <= state.ReadableEnd);
    if (char* into = ExtractRoom(extract, kInPlaceRoom)) {
      into = PutRecordHead(into, state);
      std::memcpy(into, body.data(), kBlockSize);
      into += body.size();
      std::memcpy(into, kLineEnd.data(), kLineEnd.size());
      ExtractCommit(extract, into + kLineEnd.size());
    }
    return;
  }
  char head[kLongestHead];
  ExtractWriteLine(extract, {head, PutRecordHead(head, state)}, body);
}

// A literal closed by a quote stands in the line between its quotes, and
// goes out in one piece; one that runs to a comment or the end of the line
// gets its closing quote added.
[[gnu::always_inline]] inline void WriteLiteralRecord(ScanState& state, ExtractFile& extract,
                                                      const LineItem& item) {
  const char* const text = state.LogicalLine.data() + item.Offset;
  const std::size_t after = item.Offset + item.Length;
  if (after < state.LogicalLine.size() && text[item.Length] == kQuoteMark) {
    WriteRecord(state, extract, {text - 1, item.Length + 2});
    return;
  }
  char head[kLongestHead];
  ExtractWrite(extract, {head, PutRecordHead(head, state)});
  ExtractWrite(extract, kQuote);
  ExtractWrite(extract, {text, item.Length});
  ExtractWriteLine(extract, kQuote);
}

}  // namespace record_writer

// Writes a record for each of Items, in their order, to extract.
[[gnu::always_inline]] inline void WriteRecords(ScanState& state, ExtractFile& extract) {
  for (const LineItem& item : state.Items) {
    if (item.Comment) {
      record_writer::WriteRecord(state, extract,
                                 {state.LogicalLine.data() + item.Offset, item.Length});
    } else {
      record_writer::WriteLiteralRecord(state, extract, item);
    }
  }
}

}  // namespace quorvane

#endif  // QUORVANE_BASIC_RECORD_WRITER_H_
