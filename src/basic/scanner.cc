#include "basic/scanner.h"

#include <type_traits>

#include "basic/mark_searches.h"
#include "basic/markers.h"
#include "basic/record_writer.h"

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
[[gnu::always_inline]] inline void FindCodeEnd(std::string_view line, const ScanRules& rules,
                                               LineScan& scan, Searches& find) {
  if (rules.Reading == Syntax::kBasic) {
    scan.CodeEnd = BasicCommentStart(line, ApostropheOutsideLiterals(find), find.Rem(1));
    scan.MarkerFound = scan.CodeEnd != 0;
    if (!scan.MarkerFound) scan.CodeEnd = TextLength(line);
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
  if (!scan.MarkerFound) scan.CodeEnd = TextLength(line);
}

// The scan of one line, its items handed to the consumer as they are
// found; with Stops, it may stop after a number of them, and go on later
// from where it stood. (A template, so that the record writer is called
// directly, and a scan of a whole line never counts its items.)
template <typename Consumer, bool Stops>
class LineScanner {
 public:
  LineScanner(const LineBytes& line, const ScanRules& rules, Consumer& to)
      : Line_(line), Rules_(rules), To_(to) {}

  // Scans the line from where saved says (resume), or from its start, and
  // returns whether it stopped after most items, saved then saying where;
  // else sets comment_at to where the line's comment marker stands, from
  // 1, or 0. (The scan is a local, kept in registers and saved only where
  // it stops: the consumer's writes cannot be taken to change it.)
  template <typename Searches>
  [[gnu::always_inline]] bool ScanWith(Searches find, LineScan& saved, bool resume,
                                       std::size_t most, Position& comment_at) {
    LineScan scan;
    if (resume) {
      scan = saved;
    } else {
      FindCodeEnd(Line_.Text, Rules_, scan, find);
    }
    [[maybe_unused]] std::size_t handed = 0;
    for (;;) {
      scan.OpenQuote = find.Quote(scan.OpenQuote + 1);
      // The code end moves only inside a literal, so once a quote stands at
      // or after it, every later quote does too and none opens a literal.
      if (scan.OpenQuote == 0 || scan.OpenQuote >= scan.CodeEnd) break;
      if constexpr (Stops) {
        handed += ScanLiteral(scan, find);
        if (handed == most) [[unlikely]] {
          saved = scan;
          return true;
        }
      } else {
        ScanLiteral(scan, find);
      }
    }
    const std::string_view text = Line_.Text;
    if (Rules_.Comments && TextLength(text) > scan.CodeEnd) {
      const std::string_view comment = text.substr(scan.CodeEnd - 1);
      Hand(comment, true, comment[0] == kApostrophe ? 1 : kRem.size());
    }
    comment_at = scan.MarkerFound ? scan.CodeEnd : 0;
    return false;
  }

 private:
  // Hands on the item that stands at item in the line: to a consumer of a
  // final class, such as the record writer, by a direct call, inlined.
  [[gnu::always_inline]] void Hand(std::string_view item, bool comment, std::size_t marker) {
    const LineItem taken{static_cast<std::size_t>(item.data() - Line_.Text.data()), item.size(),
                         comment, marker};
    if constexpr (std::is_final_v<Consumer>) {
      To_.Consumer::Take(Line_, taken);
    } else {
      To_.Take(Line_, taken);
    }
  }

  // Scans the literal that opens at OpenQuote, and returns the items it
  // handed on: 1, or 0 for an empty literal.
  template <typename Searches>
  std::size_t ScanLiteral(LineScan& scan, Searches& find) {
    scan.CloseQuote = find.Quote(scan.OpenQuote + 1);
    if (scan.CloseQuote > scan.CodeEnd) {
      // The marker lay inside this literal.
      scan.ScanFrom = scan.CloseQuote;
      FindCodeEnd(Line_.Text, Rules_, scan, find);
    }
    if (scan.CloseQuote == 0) {
      // No closing quote: the literal runs up to the comment, or to the end
      // of the line, its last byte included.
      scan.CloseQuote = scan.MarkerFound ? scan.CodeEnd : TextLength(Line_.Text) + 1;
    }
    const std::size_t length = scan.CloseQuote - scan.OpenQuote - 1;
    if (length != 0) Hand(Line_.Text.substr(scan.OpenQuote, length), false, 0);
    scan.OpenQuote = scan.CloseQuote;
    return length != 0 ? 1 : 0;
  }

  const LineBytes& Line_;
  const ScanRules& Rules_;
  Consumer& To_;
};

template <typename Consumer, bool Stops>
bool Scan(const LineBytes& line, const ScanRules& rules, Consumer& to, LineScan& scan, bool resume,
          std::size_t most, Position& comment_at) {
  LineScanner<Consumer, Stops> scanner(line, rules, to);
  if (line.Marks == nullptr) {
    return scanner.ScanWith(ClassifiedSearches(line.Text, line.Classifier), scan, resume, most,
                            comment_at);
  }
  if (line.Text.size() < kBlockSize) {
    return scanner.ScanWith(MarkSearches{*line.Marks}, scan, resume, most, comment_at);
  }
  return scanner.ScanWith(WideMarkSearches{*line.Marks}, scan, resume, most, comment_at);
}

}  // namespace

Position ScanLine(const LineBytes& line, const ScanRules& rules, ItemConsumer& to) {
  LineScan scan;
  Position comment_at = 0;
  Scan<ItemConsumer, false>(line, rules, to, scan, false, 0, comment_at);
  return comment_at;
}

Position ScanLine(const LineBytes& line, const ScanRules& rules, RecordWriter& to) {
  LineScan scan;
  Position comment_at = 0;
  Scan<RecordWriter, false>(line, rules, to, scan, false, 0, comment_at);
  return comment_at;
}

bool ScanUpTo(const LineBytes& line, const ScanRules& rules, std::size_t most, bool resume,
              LineScan& scan, ItemConsumer& to, Position& comment_at) {
  return Scan<ItemConsumer, true>(line, rules, to, scan, resume, most, comment_at);
}

}  // namespace quorvane
