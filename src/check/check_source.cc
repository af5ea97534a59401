#include "check/check_source.h"

#include "extract/line_loop.h"
#include "extract/scanner.h"
#include "host/console.h"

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

void CheckWord(ScanState& scan, CheckState& check, std::size_t offset, const Word& word,
               bool comment) {
  if (check.Dictionary->Knows(word.text)) return;
  const PhysicalPlace place = PlaceInSource(scan, offset);
  Finding finding{place.line, place.column, 0, 0, word.text, comment};
  if (check.Format == ReportFormat::kSarif) {  // the only format that counts characters
    const std::string_view before = scan.LogicalLine.substr(offset - (place.column - 1), place.column - 1);
    finding.char_column = CharacterCount(before) + 1;
    finding.chars = CharacterCount(word.text);
  }
  check.Found.Add(finding);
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

// Takes the directive that the comment text (at offset begin of the line)
// is, if it is one. Returns whether it was: its words are then no text to
// check.
bool ObeyDirective(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text) {
  const Directive directive = ReadDirective(text);
  DirectiveState& state = check.Directives;
  switch (directive.kind) {
    case DirectiveKind::kNone:
      return false;
    case DirectiveKind::kIgnore:
      SplitWords(check.Splitter, text, false, check.Words);
      for (const Word& word : check.Words) {
        if (word.offset >= static_cast<std::size_t>(directive.words.data() - text.data())) {
          state.Ignored.Add(word.text, check.Splitter.letters);
        }
      }
      return true;
    case DirectiveKind::kOff:
    case DirectiveKind::kOn:
      state.Off = directive.kind == DirectiveKind::kOff;
      return true;
    case DirectiveKind::kUnknown:
      ReportWarning(check.SourceLabel + ":" + NumberText(PlaceInSource(scan, begin).line) +
                    ": unknown directive '" + Text(directive.text) + "'");
      return true;
  }
  return true;
}

void CheckItem(ScanState& scan, CheckState& check, const LineItem& item) {
  std::string_view text = scan.LogicalLine.substr(item.offset, item.length);
  CommentText marker{0, false};
  if (item.comment) {
    marker = StripMarker(text);
    text.remove_prefix(marker.skipped);
  }
  const std::size_t begin = item.offset + marker.skipped;
  SetBreaks(scan, begin, text, check.Splitter.breaks);
  if (item.comment && ObeyDirective(scan, check, begin, text)) return;
  if (check.Directives.Off || (item.comment && !check.Comments)) return;
  SplitWords(check.Splitter, text, marker.glued, check.Words);
  for (const Word& word : check.Words) CheckWord(scan, check, begin + word.offset, word, item.comment);
}

}  // namespace

void CheckLines(ScanState& scan, CheckState& check) {
  scan.CollectItems = true;
  scan.CommentSwitch = 1;  // the directives stand in comments
  while (NextLogicalLine(scan)) {
    scan.Items.clear();
    ScanLine(scan);
    for (const LineItem& item : scan.Items) CheckItem(scan, check, item);
  }
}

}  // namespace quorvane
