#include "check/check_source.h"

#include <algorithm>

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
  const std::vector<std::size_t>& starts = scan.ContinuedStarts;
  // The mark before a physical line is the byte before its start.
  for (auto start = std::upper_bound(starts.begin(), starts.end(), begin);
       start != starts.end() && *start - 1 - begin < text.size(); ++start) {
    const std::size_t mark = *start - 1 - begin;
    // An empty physical line repeats the mark of the line before it.
    if (breaks.empty() || breaks.back() != mark) breaks.push_back(mark);
  }
}

void CheckItem(ScanState& scan, CheckState& check, const LineItem& item) {
  // The text of a comment goes without its marker. REM may stand inside a
  // longer word (REMARK, PREMIUM): the letters right after it belong to
  // that word.
  const std::size_t begin = item.offset + item.marker;
  const std::string_view text = scan.LogicalLine.substr(begin, item.length - item.marker);
  const bool glued = item.comment && item.marker == kRem.size();
  SetBreaks(scan, begin, text, check.Splitter.breaks);
  SplitWords(check.Splitter, text, glued, check.Words);
  for (const Word& word : check.Words) CheckWord(scan, check, begin + word.offset, word);
}

}  // namespace

bool CheckLines(ScanState& scan, CheckState& check) {
  for (;;) {
    if (check.Output.size() >= kOutputChunk) return true;
    if (!NextLogicalLine(scan)) return false;
    ScanLine(scan);
    for (const LineItem& item : scan.Items) CheckItem(scan, check, item);
  }
}

void ListMisspelled(CheckState& check) {
  for (const auto& [word, count] : MostFrequentFirst(check.Counts)) {
    AppendListed(count, word, check.Suggest ? check.Dictionary->Suggest(word) : std::vector<Text>(),
                 check.Output);
  }
}

}  // namespace quorvane
