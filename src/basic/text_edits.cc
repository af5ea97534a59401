#include "basic/text_edits.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "basic/basic_rules.h"
#include "basic/line_loop.h"
#include "basic/markers.h"
#include "basic/scanner.h"
#include "basic/source_reading.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr char kEndOfData = '\x1A';

// An edited source must read the same as extraction reads it and as the
// check does, reading comments as BASIC does.
constexpr Syntax kReadings[] = {Syntax::kDos, Syntax::kBasic};

// The offset of each physical line's first byte, split as the reader
// splits them: by CR (an LF right after it swallowed) when the data holds
// one, else by LF.
std::vector<std::size_t> LineStarts(std::string_view data) {
  const char line_end = data.find('\r') != std::string_view::npos ? '\r' : '\n';
  std::vector<std::size_t> starts{0};
  for (std::size_t at = data.find(line_end); at != std::string_view::npos;
       at = data.find(line_end, at + 1)) {
    const std::size_t next = at + 1;
    starts.push_back(next + (line_end == '\r' && next < data.size() && data[next] == '\n'));
  }
  return starts;
}

std::string_view DataOf(std::string_view source, Syntax reading) {
  return reading == Syntax::kDos ? source.substr(0, source.find(kEndOfData)) : source;
}

// An edit as the proof reads it: its place, and its bytes where the edit
// holds them, so that no edit's bytes are copied however long they are.
struct EditView {
  std::int64_t Line = 0;
  std::size_t Column = 0;
  std::size_t Length = 0;
  std::string_view Bytes;
};

using EditViews = std::vector<EditView>;

EditViews ViewsOf(const std::vector<TextEdit>& edits) {
  EditViews views;
  views.reserve(edits.size());
  for (const TextEdit& edit : edits)
    views.push_back({edit.Line, edit.Column, edit.Length, edit.Bytes});
  return views;
}

// The edits, whose lines are those of from, with the lines of to: those
// that the data of to holds.
EditViews EditsOfReading(std::string_view source, const EditViews& edits, Syntax from, Syntax to) {
  if (from == to) return edits;
  const std::vector<std::size_t> from_starts = LineStarts(DataOf(source, from));
  const std::string_view to_data = DataOf(source, to);
  const std::vector<std::size_t> to_starts = LineStarts(to_data);
  EditViews moved;
  moved.reserve(edits.size());
  for (EditView edit : edits) {
    const auto line = static_cast<std::size_t>(edit.Line);
    if (line < 1 || line > from_starts.size()) {
      moved.push_back(edit);  // on no line of either: never the same
      continue;
    }
    const std::size_t at = from_starts[line - 1] + edit.Column - 1;
    if (at >= to_data.size() && to == Syntax::kDos) continue;  // past its data
    const auto after = std::upper_bound(to_starts.begin(), to_starts.end(), at);
    const auto to_line = static_cast<std::size_t>(after - to_starts.begin());
    edit.Line = static_cast<std::int64_t>(to_line);
    edit.Column = at - to_starts[to_line - 1] + 1;
    moved.push_back(std::move(edit));
  }
  return moved;
}

bool HoldsRem(std::string_view bytes) {
  for (std::size_t at = 0; at + 3 <= bytes.size(); ++at) {
    if ((bytes[at] | 0x20) == 'r' && (bytes[at + 1] | 0x20) == 'e' &&
        (bytes[at + 2] | 0x20) == 'm') {
      return true;
    }
  }
  return false;
}

// The first physical line of the logical line read last.
std::int64_t FirstLine(const SourceReading& scan) { return PlaceInSource(scan, 0).Line; }

// Where an edit on a physical line of the logical line read last stands
// in that logical line.
std::size_t LogicalOffset(const SourceReading& scan, const EditView& edit) {
  const auto later = static_cast<std::size_t>(edit.Line - FirstLine(scan));
  return (later == 0 ? 0 : scan.ContinuedStarts.Start(later - 1)) + edit.Column - 1;
}

// The edits of a logical line by where they stand in it: each edit's
// logical offset and its index, in the order of the offsets.
using PlacedEdits = std::vector<std::pair<std::size_t, std::size_t>>;

PlacedEdits PlaceEdits(const SourceReading& scan, std::span<const EditView> edits) {
  PlacedEdits placed;
  placed.reserve(edits.size());
  for (std::size_t i = 0; i < edits.size(); ++i)
    placed.emplace_back(LogicalOffset(scan, edits[i]), i);
  std::sort(placed.begin(), placed.end());
  return placed;
}

// Whether the text of item with the edits in it made is want, compared a
// piece at a time where the pieces stand; used counts the edits. The
// items come in the order of their offsets, and next, the first placed
// edit not yet passed, moves on with them, so that a line of many items
// and many edits costs time in proportion to both, not to their product.
bool IsEditedText(const SourceReading& scan, const LineItem& item, std::span<const EditView> edits,
                  const PlacedEdits& placed, std::size_t& next, std::size_t& used,
                  std::string_view want) {
  const auto take = [&want](std::string_view piece) {
    if (!want.starts_with(piece)) return false;
    want.remove_prefix(piece.size());
    return true;
  };
  std::size_t from = item.Offset;
  const std::size_t item_end = item.Offset + item.Length;
  for (; next < placed.size() && placed[next].first < item_end; ++next) {
    const auto [at, index] = placed[next];
    const EditView& edit = edits[index];
    if (at < item.Offset || at + edit.Length > item_end) continue;  // outside it: never used
    if (!take(scan.Line.Text.substr(from, at - from)) || !take(edit.Bytes)) return false;
    from = at + edit.Length;
    ++used;
  }
  return take(scan.Line.Text.substr(from, item_end - from)) && want.empty();
}

// Whether the logical lines read last from before and after are the same,
// but for the edits, which are those on its physical lines; with inside,
// each of them inside one of its literals or comments.
bool SameLine(const SourceReading& before, const LineItems& before_items,
              const SourceReading& after, const LineItems& after_items,
              std::span<const EditView> edits, bool inside) {
  if (before.LineNumber != after.LineNumber ||
      before.PhysicalLineNumber != after.PhysicalLineNumber ||
      IsJoinedLine(before) != IsJoinedLine(after) ||
      (IsJoinedLine(before) && before.ContinuedStarts.Count() != after.ContinuedStarts.Count()) ||
      before_items.Items.size() != after_items.Items.size()) {
    return false;
  }
  const PlacedEdits placed = PlaceEdits(before, edits);
  std::size_t next = 0;
  std::size_t used = 0;
  for (std::size_t i = 0; i < before_items.Items.size(); ++i) {
    const LineItem& old_item = before_items.Items[i];
    const LineItem& new_item = after_items.Items[i];
    if (old_item.Comment != new_item.Comment ||
        PlaceInSource(before, old_item.Offset).Line != PlaceInSource(after, new_item.Offset).Line ||
        !IsEditedText(before, old_item, edits, placed, next, used,
                      after.Line.Text.substr(new_item.Offset, new_item.Length))) {
      return false;
    }
  }
  return !inside || used == edits.size();  // none outside a literal or comment
}

// The edits a proof reads, a line at a time in the order of the source:
// held in memory, or handed out by a feed.
class EditSource {
 public:
  virtual ~EditSource() = default;
  // Passes the next edit when it lies on a line before first; false when
  // there is none such.
  virtual bool PassBefore(std::int64_t first) = 0;
  // The edits not yet passed that lie on the physical lines up to last,
  // passed; they hold until the next call.
  virtual std::span<const EditView> UpTo(std::int64_t last) = 0;
  // Whether every edit was passed.
  virtual bool AllPassed() = 0;
  // The system's code for a failure to hand edits out, or 0.
  virtual int Error() const { return 0; }
};

class HeldEdits final : public EditSource {
 public:
  explicit HeldEdits(const EditViews& edits) : Edits_(edits) {}
  bool PassBefore(std::int64_t first) override {
    if (Next_ == Edits_.size() || Edits_[Next_].Line >= first) return false;
    ++Next_;
    return true;
  }
  std::span<const EditView> UpTo(std::int64_t last) override {
    const std::size_t from = Next_;
    while (Next_ < Edits_.size() && Edits_[Next_].Line <= last) ++Next_;
    return std::span<const EditView>(Edits_).subspan(from, Next_ - from);
  }
  bool AllPassed() override { return Next_ == Edits_.size(); }

 private:
  const EditViews& Edits_;
  std::size_t Next_ = 0;
};

// Edits from a feed: one looked at ahead, and those of the line at hand,
// their bytes kept together (a continued line may hold thousands).
class FedEdits final : public EditSource {
 public:
  explicit FedEdits(TextEditFeed& feed) : Feed_(feed) { Fetch(); }
  bool PassBefore(std::int64_t first) override {
    if (!Ahead_ || Next_.Line >= first) return false;
    Fetch();
    return true;
  }
  std::span<const EditView> UpTo(std::int64_t last) override {
    Bytes_.clear();
    Views_.clear();
    while (Ahead_ && Next_.Line <= last) {
      // Its bytes' offset for now, made a view once they all are kept.
      Views_.push_back(
          {Next_.Line, Next_.Column, Next_.Length, std::string_view(nullptr, Bytes_.size())});
      Bytes_ += Next_.Bytes;
      Fetch();
    }
    std::size_t end = Bytes_.size();
    for (auto view = Views_.rbegin(); view != Views_.rend(); ++view) {
      const std::size_t at = view->Bytes.size();
      view->Bytes = std::string_view(Bytes_).substr(at, end - at);
      end = at;
    }
    return Views_;
  }
  bool AllPassed() override { return !Ahead_; }
  int Error() const override { return Error_; }

 private:
  void Fetch() {
    Ahead_ = false;
    if (Error_ == 0) Error_ = Feed_.Next(Next_, Ahead_);
    if (Error_ != 0) Ahead_ = false;
  }
  TextEditFeed& Feed_;
  TextEdit Next_;
  bool Ahead_ = false;
  int Error_ = 0;
  Text Bytes_;
  EditViews Views_;
};

// Reads and scans logical lines up to the next one that holds a literal
// or a comment. Which lines without one are read at all depends on where
// the reader's blocks fall, so they are not compared. False at the end.
bool NextLineWithItems(SourceReading& scan, LineItems& items) {
  do {
    if (!NextLogicalLine(scan)) return false;
    ScanItems(scan, items);
  } while (items.Items.empty());
  return true;
}

// Whether before and after read the same in reading, but for the edits;
// with inside, each of them inside a literal or comment of that reading.
int ReadsTheSame(SourceInput before, SourceInput after, EditSource& edits, Syntax reading,
                 bool inside, bool& same) {
  // Every literal and comment: a comment must come out the same too.
  SourceReading old_scan(before, reading, true);
  SourceReading new_scan(after, reading, true);
  LineItems old_items;
  LineItems new_items;
  same = false;
  for (;;) {
    const bool more = NextLineWithItems(old_scan, old_items);
    if (more != NextLineWithItems(new_scan, new_items)) return edits.Error();
    if (!more) break;
    // An edit on a line with no literal or comment lies in the code.
    while (edits.PassBefore(FirstLine(old_scan))) {
      if (inside) return edits.Error();
    }
    const std::span<const EditView> on_line = edits.UpTo(old_scan.PhysicalLineNumber);
    if (!SameLine(old_scan, old_items, new_scan, new_items, on_line, inside)) return edits.Error();
  }
  if (const int error = std::max(old_scan.Source.Error, new_scan.Source.Error)) return error;
  const bool all = edits.AllPassed();
  if (const int error = edits.Error()) return error;
  same = (!inside || all) && LoneLfCount(old_scan.Source) == LoneLfCount(new_scan.Source);
  return 0;
}

// Whether the edits of words found in reading must lie inside the
// literals and comments of each reading (see VerifyEdits).
bool EditsInside(Syntax reading, Syntax each) {
  return reading == Syntax::kDos || each == Syntax::kBasic;
}

}  // namespace

namespace {

// The first character of word that page has no byte for.
char32_t MissingCharacter(std::string_view word, const CodePage& page) {
  for (std::size_t at = 0; at < word.size();) {
    char32_t code = 0;
    const std::size_t length = Utf8Length(word, at, code);
    if (length == 0) return 0xFFFD;  // not UTF-8: no character of any page
    at += length;
    if (code >= 0x80 &&
        std::find(page.Codes.begin() + 0x80, page.Codes.end(), code) == page.Codes.end()) {
      return code;
    }
  }
  return 0;
}

// 'c' (U+2013) is not in PAGE, or the source's code page where it has
// no name.
Text MissingText(char32_t code, std::string_view page_name) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  Text text = "'";
  AppendUtf8(code, text);
  text += "' (";
  text += number;
  text += ") is not in ";
  text += page_name.empty() ? std::string_view("the source's code page") : page_name;
  return text;
}

}  // namespace

const char* RefusalText(EditRefusal refusal) {
  switch (refusal) {
    case EditRefusal::kNone:
      break;
    case EditRefusal::kQuote:
      return "a quote would end the literal";
    case EditRefusal::kCommentMarker:
      return "an apostrophe or REM would start a comment";
    case EditRefusal::kLineEnd:
      return "a line end would split the line";
    case EditRefusal::kEndOfData:
      return "byte 26 would end the source";
    case EditRefusal::kCodePage:
      return "the source's code page has no such character";
    case EditRefusal::kCodeChanged:
      return "the source's code would read otherwise";
  }
  return "";
}

Text CodePageRefusal(std::string_view text, const CodePage& page, std::string_view page_name) {
  const char32_t missing = MissingCharacter(text, page);
  return missing == 0 ? Text(RefusalText(EditRefusal::kCodePage)) : MissingText(missing, page_name);
}

EditRefusal WhyReadOtherwise(std::string_view bytes) {
  return bytes.find('\'') != std::string_view::npos || HoldsRem(bytes) ? EditRefusal::kCommentMarker
                                                                       : EditRefusal::kCodeChanged;
}

bool WrittenInUtf8(std::string_view source) {
  const bool beyond_ascii =
      std::any_of(source.begin(), source.end(), [](char byte) { return (byte & 0x80) != 0; });
  return beyond_ascii && IsUtf8(source);
}

TextEncoding EncodingOf(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char byte) { return (byte & 0x80) == 0; }))
    return TextEncoding::kAscii;
  return IsUtf8(text) ? TextEncoding::kUtf8 : TextEncoding::kCodePage;
}

bool EncodeForSource(std::string_view word, bool in_utf8, const CodePage& page, Text& bytes) {
  bytes.clear();
  if (in_utf8) {
    bytes = word;
    return true;
  }
  // A character at a time: a translation may be longer than any line.
  bytes.reserve(word.size());
  const bool utf8 = IsUtf8(word);
  for (std::size_t at = 0; at < word.size();) {
    const char32_t code = NextCharacter(word, page, utf8, at);
    if (code < 0x80) {
      bytes += static_cast<char>(code);
      continue;
    }
    const auto found = std::find(page.Codes.begin() + 0x80, page.Codes.end(), code);
    if (found == page.Codes.end()) return false;
    bytes += static_cast<char>(found - page.Codes.begin());
  }
  return true;
}

EditRefusal RefuseOnSight(std::string_view bytes, bool in_comment) {
  if (bytes.find_first_of("\r\n") != std::string_view::npos) return EditRefusal::kLineEnd;
  if (bytes.find(kEndOfData) != std::string_view::npos) return EditRefusal::kEndOfData;
  if (!in_comment && bytes.find('"') != std::string_view::npos) return EditRefusal::kQuote;
  return EditRefusal::kNone;
}

std::vector<std::string_view> PhysicalLines(std::string_view source, Syntax reading) {
  const std::string_view data = DataOf(source, reading);
  const std::vector<std::size_t> starts = LineStarts(data);
  std::vector<std::string_view> lines;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (i + 1 == starts.size()) {
      lines.push_back(data.substr(starts[i]));  // no line end after it
      break;
    }
    std::string_view line = data.substr(starts[i], starts[i + 1] - starts[i]);
    if (line.ends_with("\r\n")) line.remove_suffix(1);
    line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

bool ApplyEdits(std::string_view source, Syntax reading, const std::vector<TextEdit>& edits,
                Text& edited) {
  const std::string_view data = DataOf(source, reading);
  const std::vector<std::size_t> starts = LineStarts(data);
  edited.clear();
  std::size_t size = source.size();
  for (const TextEdit& edit : edits) size = size - std::min(edit.Length, size) + edit.Bytes.size();
  edited.reserve(size);  // once: the source may be one long line
  std::size_t from = 0;
  for (const TextEdit& edit : edits) {
    if (edit.Line < 1 || static_cast<std::size_t>(edit.Line) > starts.size() || edit.Column < 1)
      return false;
    const std::size_t at = starts[static_cast<std::size_t>(edit.Line - 1)] + edit.Column - 1;
    if (at < from || at + edit.Length > data.size() ||
        data.substr(at, edit.Length).find_first_of("\r\n") != std::string_view::npos) {
      return false;
    }
    edited.append(source.substr(from, at - from)).append(edit.Bytes);
    from = at + edit.Length;
  }
  edited.append(source.substr(from));
  return true;
}

int VerifyEdits(std::string_view before, std::string_view after, Syntax reading,
                const std::vector<TextEdit>& edits, bool& same) {
  same = true;
  const EditViews views = ViewsOf(edits);
  for (const Syntax each : kReadings) {
    const EditViews seen = EditsOfReading(before, views, reading, each);
    // The words of a BASIC reading need not stand in the DOS reading's
    // literals and comments, only keep them as they were.
    HeldEdits held(seen);
    if (const int error = ReadsTheSame(SourceInput(before), SourceInput(after), held, each,
                                       EditsInside(reading, each), same))
      return error;
    if (!same) return 0;
  }
  return 0;
}

int VerifyHeldEdits(SourceInput before, SourceInput after, Syntax reading, Syntax each,
                    std::span<const TextEdit* const> edits, bool& same) {
  EditViews views;
  views.reserve(edits.size());
  for (const TextEdit* edit : edits)
    views.push_back({edit->Line, edit->Column, edit->Length, edit->Bytes});
  HeldEdits held(views);
  return ReadsTheSame(before, after, held, each, EditsInside(reading, each), same);
}

int VerifyFedEdits(SourceInput before, SourceInput after, Syntax reading, Syntax each,
                   TextEditFeed& feed, bool& same) {
  FedEdits fed(feed);
  return ReadsTheSame(before, after, fed, each, EditsInside(reading, each), same);
}

}  // namespace quorvane
