#include "check/check_source.h"

#include <algorithm>

#include "extract/line_loop.h"
#include "extract/scanner.h"

namespace quorvane {

namespace {

// The text of a comment without its marker. REM may stand inside a longer
// word (REMARK, PREMIUM): the letters right after it belong to that word.
struct CommentText {
  std::size_t skipped;  // the marker's length
  bool glued;           // the text starts inside the marker's word
};

CommentText StripMarker(std::string_view comment) {
  if (comment.front() == '\'') return {1, false};
  return {3, true};
}

// The bytes of word, at offset of the line: its UTF-8 text, or one byte a
// character when it was read in the code page.
std::size_t SourceLength(const ScanState& scan, std::size_t offset, const Word& word) {
  if (scan.LogicalLine.substr(offset, word.text.size()) == word.text) return word.text.size();
  return static_cast<std::size_t>(std::count_if(word.text.begin(), word.text.end(),
                                                [](char byte) { return (byte & 0xC0) != 0x80; }));
}

void AddFound(ScanState& scan, CheckState& check, std::size_t offset, const Word& word, bool comment,
              Text right) {
  const PhysicalPlace place = PlaceInSource(scan, offset);
  check.Corrected.push_back({place.line, place.column, SourceLength(scan, offset, word), comment,
                             Text(word.text), std::move(right)});
}

bool TakeCorrection(ScanState& scan, CheckState& check, std::size_t offset, const Word& word,
                    bool comment) {
  Text right;
  if (check.Corrections == nullptr || !FindCorrection(*check.Corrections, word.text, right)) return false;
  AddFound(scan, check, offset, word, comment, std::move(right));
  return true;
}

void CheckWord(ScanState& scan, CheckState& check, std::size_t offset, const Word& word,
               bool comment) {
  if (TakeCorrection(scan, check, offset, word, comment)) return;
  if (check.Dictionary->Knows(word.text)) return;
  ++check.Misspelled;
  if (check.CollectMisspelled) {
    AddFound(scan, check, offset, word, comment, Text());
    return;
  }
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
// offset begin of the line.
void SetBreaks(const ScanState& scan, std::size_t begin, std::string_view text,
               std::vector<std::size_t>& breaks) {
  breaks.clear();
  if (!IsJoinedLine(scan)) return;
  for (const std::size_t start : scan.ContinuedStarts) {
    const std::size_t mark = start - 1;
    const bool inside = mark >= begin && mark - begin < text.size();
    // An empty physical line repeats the mark of the line before it.
    if (inside && (breaks.empty() || breaks.back() != mark - begin)) breaks.push_back(mark - begin);
  }
}

void CheckItem(ScanState& scan, CheckState& check, const LineItem& item) {
  std::string_view text = scan.LogicalLine.substr(item.offset, item.length);
  CommentText marker{0, false};
  if (item.comment) {
    marker = StripMarker(text);
    text.remove_prefix(marker.skipped);
  }
  SetBreaks(scan, item.offset + marker.skipped, text, check.Splitter.breaks);
  SplitWords(check.Splitter, text, marker.glued, check.Words);
  for (const Word& word : check.Words) {
    CheckWord(scan, check, item.offset + marker.skipped + word.offset, word, item.comment);
  }
}

}  // namespace

bool CheckLines(ScanState& scan, CheckState& check) {
  scan.CollectItems = true;
  for (;;) {
    if (check.Output.size() >= kOutputChunk) return true;
    if (!NextLogicalLine(scan)) return false;
    scan.Items.clear();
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
