#include "check/check_source.h"

#include <algorithm>

#include "check/characters.h"
#include "extract/line_loop.h"
#include "extract/markers.h"
#include "extract/scanner.h"

namespace quorvane {

namespace {

void CheckWord(ScanState& scan, CheckState& check, std::size_t offset, const Word& word) {
  if (check.Dictionary->Knows(word.text)) return;
  ++check.Misspelled;
  if (check.List) {
    const auto counted = check.Counts.find(word.text);
    if (counted == check.Counts.end()) {
      check.Counts.emplace(word.text, 1);
    } else {
      ++counted->second;
    }
    return;
  }
  const PhysicalPlace place = PlaceInSource(scan, offset);
  AppendFinding(check.SourcePath, static_cast<std::size_t>(place.line), place.column, word.text,
                check.Suggest ? check.Dictionary->Suggest(word.text) : std::vector<Text>(),
                check.Output);
}

// The continuation marks of the line that stand in text, which begins at
// offset begin of the line. Only the physical lines that start in text are
// looked at, so that a line of many items costs time in proportion to its
// length, not to its items times its physical lines.
void SetBreaks(const ScanState& scan, std::size_t begin, std::string_view text,
               std::vector<std::size_t>& breaks) {
  breaks.clear();
  if (!IsJoinedLine(scan)) return;
  const PhysicalStarts& starts = scan.ContinuedStarts;
  // The mark before a physical line is the byte before its start.
  for (std::size_t k = starts.CountUpTo(begin); k < starts.Count(); ++k) {
    const std::size_t mark = starts.Start(k) - 1 - begin;
    if (mark >= text.size()) break;
    // An empty physical line repeats the mark of the line before it.
    if (breaks.empty() || breaks.back() != mark) breaks.push_back(mark);
  }
}

// The words of text, which stands at offset begin of the line.
void CheckText(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text,
               bool glued) {
  SetBreaks(scan, begin, text, check.Splitter.breaks);
  SplitWords(check.Splitter, text, glued, check.Words);
  for (const Word& word : check.Words) CheckWord(scan, check, begin + word.offset, word);
}

// A long text is checked a piece at a time, so that its words, characters
// and continuation marks take memory for a piece, not for the whole. A
// piece ends after a blank or a continuation mark, which no word, name or
// character goes across; the pieces of a text in a code page could each be
// taken for UTF-8, so only UTF-8 text (ASCII among it) is cut.
constexpr std::size_t kPiece = 256 * 1024;

// The length of the piece that starts text, at offset begin of the line:
// kPiece bytes or more, through the next blank or continuation mark, or
// all of it.
std::size_t PieceLength(const ScanState& scan, std::size_t begin, std::string_view text) {
  if (text.size() <= kPiece) return text.size();
  std::size_t end = std::min(text.find(' ', kPiece), text.size() - 1) + 1;
  if (IsJoinedLine(scan)) {
    // The first physical line that starts after kPiece bytes of text.
    const PhysicalStarts& starts = scan.ContinuedStarts;
    const std::size_t k = starts.CountUpTo(begin + kPiece);
    if (k < starts.Count()) end = std::min(end, starts.Start(k) - begin);
  }
  return end;
}

// Checks the next piece of the item's text, from InItem on, and returns
// whether the item is done.
bool CheckNextPiece(ScanState& scan, CheckState& check, const LineItem& item) {
  // The text of a comment goes without its marker. REM may stand inside a
  // longer word (REMARK, PREMIUM): the letters right after it belong to
  // that word.
  const std::size_t begin = item.offset + item.marker;
  const std::string_view text = scan.LogicalLine.substr(begin, item.length - item.marker);
  if (check.InItem == 0) check.CutItem = text.size() > kPiece && IsUtf8(text);
  const std::string_view rest = text.substr(check.InItem);
  const std::size_t length =
      check.CutItem ? PieceLength(scan, begin + check.InItem, rest) : rest.size();
  const bool glued = check.InItem == 0 && item.comment && item.marker == kRem.size();
  CheckText(scan, check, begin + check.InItem, rest.substr(0, length), glued);
  check.InItem += length;
  return check.InItem == text.size();
}

}  // namespace

// A line is checked a piece at a time, and the check may stop between two
// pieces of one item: NextItem and InItem say where it goes on.
bool CheckLines(ScanState& scan, CheckState& check) {
  for (;;) {
    if (check.Output.size() >= kOutputChunk) return true;
    if (check.NextItem >= scan.Items.size()) {
      check.NextItem = 0;
      if (!NextLogicalLine(scan)) return false;
      ScanLine(scan);
      continue;
    }
    if (CheckNextPiece(scan, check, scan.Items[check.NextItem])) {
      ++check.NextItem;
      check.InItem = 0;
    }
  }
}

void ListMisspelled(CheckState& check) {
  for (const auto& [word, count] : MostFrequentFirst(check.Counts)) {
    AppendListed(count, word, check.Suggest ? check.Dictionary->Suggest(word) : std::vector<Text>(),
                 check.Output);
  }
}

}  // namespace quorvane
