// The record writer: the extract's records of the items the scanner found
// in a logical line. A record is the line number, ": ", then the literal
// between double quotes or the comment from its marker on, as they stand
// in the line, then CR LF.
#ifndef QUORVANE_BASIC_RECORD_WRITER_H_
#define QUORVANE_BASIC_RECORD_WRITER_H_

#include <cassert>
#include <cstring>

#include "basic/line_items.h"
#include "basic/markers.h"
#include "host/files.h"
#include "text/decimal.h"

namespace quorvane {

// The writer of the records of one run of lines into extract: the scanner
// hands it each item of the line numbered LineNumber. (All inline, and
// inlined into the scanner: a call costs a line about as much as writing
// its records.)
class RecordWriter final : public ItemConsumer {
 public:
  static constexpr std::string_view kQuote{&kQuoteMark, 1};
  static constexpr std::string_view kRecordSeparator = ": ";
  static constexpr std::size_t kLongestHead = kLongestDecimal + kRecordSeparator.size();
  static constexpr std::string_view kLineEnd = "\r\n";
  // A record made in place: its head, a body copied a block at a time, and
  // the line end.
  static constexpr std::size_t kInPlaceRoom = kLongestHead + kBlockSize + kLineEnd.size();
  static_assert(kInPlaceRoom <= kMostInPlace);

  explicit RecordWriter(ExtractFile& extract) : Extract(extract) {}

  // Writes the record of item.
  [[gnu::always_inline]] void Take(const LineBytes& line, const LineItem& item) override {
    if (item.Comment) {
      WriteRecord(line, {line.Text.data() + item.Offset, item.Length});
    } else {
      WriteLiteralRecord(line, item);
    }
  }

  ExtractFile& Extract;
  std::int64_t LineNumber = 0;  // of the line whose items come
  DecimalCounter LineNumberText;

 private:
  // Puts "12: ", the start of every record of line 12, at into, and
  // returns the end of it.
  char* PutRecordHead(char* into) {
    into = LineNumberText.Put(into, LineNumber);
    std::memcpy(into, kRecordSeparator.data(), kRecordSeparator.size());
    return into + kRecordSeparator.size();
  }

  // A record whose body stands in the line as the record shows it.
  [[gnu::always_inline]] void WriteRecord([[maybe_unused]] const LineBytes& line,
                                          std::string_view body) {
    if (body.size() < kBlockSize) {
      // The common record is made in place: the kBlockSize bytes from any
      // byte of the line may be read (LineBytes::ReadableEnd), so the body
      // goes in one copy of that size, and the head is made right there
      // (copying a head made elsewhere a moment before would wait for it).
      assert(body.data() + kBlockSize <= line.ReadableEnd);
      if (char* into = ExtractRoom(Extract, kInPlaceRoom)) {
        into = PutRecordHead(into);
        std::memcpy(into, body.data(), kBlockSize);
        into += body.size();
        std::memcpy(into, kLineEnd.data(), kLineEnd.size());
        ExtractCommit(Extract, into + kLineEnd.size());
      }
      return;
    }
    char head[kLongestHead];
    ExtractWriteLine(Extract, {head, PutRecordHead(head)}, body);
  }

  // A literal closed by a quote stands in the line between its quotes, and
  // goes out in one piece; one that runs to a comment or the end of the
  // line gets its closing quote added.
  [[gnu::always_inline]] void WriteLiteralRecord(const LineBytes& line, const LineItem& item) {
    const char* const text = line.Text.data() + item.Offset;
    const std::size_t after = item.Offset + item.Length;
    if (after < line.Text.size() && text[item.Length] == kQuoteMark) {
      WriteRecord(line, {text - 1, item.Length + 2});
      return;
    }
    char head[kLongestHead];
    ExtractWrite(Extract, {head, PutRecordHead(head)});
    ExtractWrite(Extract, kQuote);
    ExtractWrite(Extract, {text, item.Length});
    ExtractWriteLine(Extract, kQuote);
  }
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_RECORD_WRITER_H_
