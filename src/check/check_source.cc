#include "check/check_source.h"

#include <algorithm>

#include "check/findings.h"
#include "check/source_report.h"
#include "extract/line_loop.h"
#include "extract/markers.h"
#include "extract/scanner.h"
#include "host/console.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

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
  if (check.Dictionary->Knows(word.text) || IsAccepted(check, word.text)) return;
  if (check.CollectMisspelled) {
    ++check.Misspelled;
    AddFound(scan, check, offset, word, comment, Text());
    return;
  }
  const PhysicalPlace place = PlaceInSource(scan, offset);
  Finding finding{place.line, place.column, 0, 0, word.text, comment};
  if (check.Format == ReportFormat::kSarif) {  // the only format that counts characters
    const std::string_view before = scan.LogicalLine.substr(offset - (place.column - 1), place.column - 1);
    finding.char_column = CharacterCount(before) + 1;
    finding.chars = CharacterCount(word.text);
  }
  ReportFinding(check, finding);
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
               bool glued, bool comment) {
  SetBreaks(scan, begin, text, check.Splitter.breaks);
  SplitWords(check.Splitter, text, glued, check.Words);
  for (const Word& word : check.Words) CheckWord(scan, check, begin + word.offset, word, comment);
}

// The words of an ignore directive whose comment text stands at offset
// begin of the line, as the check reads words.
void AddIgnoredWords(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text,
                     const Directive& directive) {
  SetBreaks(scan, begin, text, check.Splitter.breaks);
  SplitWords(check.Splitter, text, false, check.Words);
  const auto from = static_cast<std::size_t>(directive.words.data() - text.data());
  for (const Word& word : check.Words) {
    if (word.offset >= from) check.Directives.Ignored.Add(word.text, check.Splitter.letters);
  }
}

// Takes the directive that the comment text at offset begin of the line
// is, if it is one, and returns whether it was: its words are then no text
// to check. The ignore directives were read before.
bool ObeyDirective(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text) {
  const Directive directive = ReadDirective(text);
  switch (directive.kind) {
    case DirectiveKind::kNone:
      return false;
    case DirectiveKind::kIgnore:
      return true;
    case DirectiveKind::kOff:
    case DirectiveKind::kOn:
      check.Directives.Off = directive.kind == DirectiveKind::kOff;
      return true;
    case DirectiveKind::kUnknown:
      ReportWarning(check.SourceLabel + ":" + NumberText(PlaceInSource(scan, begin).line) +
                    ": unknown directive '" + Text(directive.text) + "'");
      return true;
  }
  return true;
}

// Whether the item's text is left unchecked: a directive, a comment when
// comments are not checked, or text between off and on.
bool PassesOver(ScanState& scan, CheckState& check, const LineItem& item, std::size_t begin,
                std::string_view text) {
  if (item.comment && ObeyDirective(scan, check, begin, text)) return true;
  return check.Directives.Off || (item.comment && !check.Comments);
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
  if (check.InItem == 0) {
    if (PassesOver(scan, check, item, begin, text)) return true;
    check.CutItem = text.size() > kPiece && IsUtf8(text);
  }
  const std::string_view rest = text.substr(check.InItem);
  const std::size_t length =
      check.CutItem ? PieceLength(scan, begin + check.InItem, rest) : rest.size();
  const bool glued = check.InItem == 0 && item.comment && item.marker == kRem.size();
  CheckText(scan, check, begin + check.InItem, rest.substr(0, length), glued, item.comment);
  check.InItem += length;
  return check.InItem == text.size();
}

}  // namespace

// A line is checked a piece at a time, and the check may stop between two
// pieces of one item: NextItem and InItem say where it goes on.
bool CheckLines(ScanState& scan, CheckState& check) {
  scan.Comments = true;  // the directives stand in comments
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

void ReadIgnoredWords(ScanState& scan, CheckState& check) {
  scan.Comments = true;
  while (NextLogicalLine(scan)) {
    ScanLine(scan);
    for (const LineItem& item : scan.Items) {
      if (!item.comment) continue;
      const std::size_t begin = item.offset + item.marker;
      const std::string_view text = scan.LogicalLine.substr(begin, item.length - item.marker);
      const Directive directive = ReadDirective(text);
      if (directive.kind == DirectiveKind::kIgnore) AddIgnoredWords(scan, check, begin, text, directive);
    }
  }
}

}  // namespace quorvane
