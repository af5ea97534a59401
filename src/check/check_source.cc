#include "check/check_source.h"

#include <algorithm>

#include "check/findings.h"
#include "check/known_words.h"
#include "check/language_rule.h"
#include "check/not_prose.h"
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
  return CountUtf8Characters(word.text);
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

// Whether a word the dictionary does not know stands in text that is no
// prose.
bool IsNoProse(const CheckState& check, std::string_view text, const Word& word) {
  return check.Filters.prose && InNotProse(text, word.offset);
}

// Whether a word is no finding as a name of the program or two known
// words. The second question costs the most, so it comes last, and is
// asked once a run for each word.
bool IsKnownToTheProgram(CheckState& check, const Word& word) {
  if (check.Filters.names && IsProgramName(check.Names, word.run)) return true;
  if (!check.Filters.compounds) return false;
  const auto asked = check.Compounds.find(word.text);
  if (asked != check.Compounds.end()) return asked->second;
  const bool compound = IsCompound(word.text, *check.Dictionary, check.Accepted) ||
                        IsPluralInCapitals(word.text, *check.Dictionary, check.Accepted);
  check.Compounds.emplace(word.text, compound);
  return compound;
}

// Whether the word at offset of the line, in text, may be misspelled; a
// word of the correction list is taken here.
bool MayBeMisspelled(ScanState& scan, CheckState& check, std::size_t offset, std::string_view text,
                     const Word& word, bool comment) {
  if (TakeCorrection(scan, check, offset, word, comment)) return false;
  if (check.Dictionary->Knows(word.text) || IsAccepted(check, word.text)) return false;
  return !IsNoProse(check, text, word) && !IsKnownToTheProgram(check, word);
}

void ReportWord(ScanState& scan, CheckState& check, std::size_t offset, const Word& word,
                bool comment) {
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

// The words of text, which stands at offset begin of the line; code is how
// many of its bytes are commented-out code. A text whose words are mostly
// unknown is in another language, and is counted instead.
void CheckText(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text,
               bool glued, bool comment, std::size_t code) {
  SetBreaks(scan, begin, text, check.Splitter.breaks);
  // Read as BASIC, a "_" that ends a comment continues nothing, and is no
  // part of a name either.
  const bool ends_comment = comment && begin + text.size() == scan.LogicalLine.size();
  if (ends_comment && scan.Reading == Syntax::kBasic && !text.empty() && text.back() == '_') {
    check.Splitter.breaks.push_back(text.size() - 1);
  }
  SplitWords(check.Splitter, text, glued, check.Words);
  check.Unknown.clear();
  for (std::size_t i = 0; i < check.Words.size(); ++i) {
    const Word& word = check.Words[i];
    if (word.offset >= code && MayBeMisspelled(scan, check, begin + word.offset, text, word, comment)) {
      check.Unknown.push_back(i);
    }
  }
  if (check.Filters.language && IsAnotherLanguage(check.Words.size(), check.Unknown.size())) {
    ++check.ForeignTexts;
    check.ForeignInSource = true;
    return;
  }
  for (const std::size_t i : check.Unknown) {
    ReportWord(scan, check, begin + check.Words[i].offset, check.Words[i], comment);
  }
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
// character goes across; each piece is read as the whole text reads (UTF-8
// or the code page). A text with no blank for kLongestRun bytes is no
// prose: it is cut there, between two characters.
constexpr std::size_t kPiece = 256 * 1024;
constexpr std::size_t kLongestRun = 2 * kPiece;


// The length of the piece that starts text, at offset begin of the line:
// kPiece bytes or more, through the next blank or continuation mark, or
// all of it.
std::size_t PieceLength(const ScanState& scan, std::size_t begin, std::string_view text) {
  if (text.size() <= kPiece) return text.size();
  std::size_t end = std::min(text.find(' ', kPiece), text.size() - 1) + 1;
  if (end > kLongestRun) {
    end = kLongestRun;
    // Not inside a UTF-8 character (a code page's are a byte each).
    while (end > kPiece && IsUtf8Continuation(text[end])) --end;
  }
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
    check.CutItem = text.size() > kPiece;
    check.Splitter.whole_utf8 = check.CutItem ? std::optional<bool>(IsUtf8(text)) : std::nullopt;
  }
  const std::string_view rest = text.substr(check.InItem);
  const std::size_t length =
      check.CutItem ? PieceLength(scan, begin + check.InItem, rest) : rest.size();
  const std::string_view piece = rest.substr(0, length);
  const bool start = check.InItem == 0;
  const bool glued = start && item.comment && item.marker == kRem.size();
  // Whether a comment is code shows at its start.
  const std::size_t code =
      start && item.comment && check.Filters.code ? CommentedCodeLength(piece, check.Keywords) : 0;
  CheckText(scan, check, begin + check.InItem, piece, glued, item.comment, code);
  check.InItem += length;
  const bool done = check.InItem == text.size();
  if (done) check.Splitter.whole_utf8.reset();
  return done;
}

}  // namespace

// A line is checked a piece at a time, and the check may stop between two
// pieces of one item: NextItem and InItem say where it goes on.
bool CheckLines(ScanState& scan, CheckState& check) {
  scan.Comments = true;  // the directives stand in comments
  scan.Reading = check.Reading;
  for (;;) {
    if (check.Output.size() >= kOutputChunk) return true;
    if (check.NextItem >= scan.Items.size()) {
      check.NextItem = 0;
      if (!NextLogicalLine(scan)) {
        check.ForeignSources += check.ForeignInSource;
        check.ForeignInSource = false;
        return false;
      }
      ScanLine(scan);
      continue;
    }
    if (CheckNextPiece(scan, check, scan.Items[check.NextItem])) {
      ++check.NextItem;
      check.InItem = 0;
    }
  }
}

namespace {

// Adds the names in the code of the line: the line up to its comment,
// without its literals and their quotes.
void AddLineNames(const ScanState& scan, CheckState& check) {
  const std::string_view line = scan.LogicalLine;
  const std::size_t code_end = scan.MarkerFound ? scan.CodeEnd - 1 : line.size();
  std::size_t from = 0;
  for (const LineItem& item : scan.Items) {
    if (item.comment) break;
    AddCodeNames(line.substr(from, item.offset - 1 - from), check.Names);
    from = item.offset + item.length + 1;
  }
  if (from < code_end) AddCodeNames(line.substr(from, code_end - from), check.Names);
}

// The next logical line. The names filter needs the code of every line;
// without it the lines that hold no text are only counted.
bool NextReadAheadLine(ScanState& scan, const CheckState& check) {
  return check.Filters.names ? NextEveryLogicalLine(scan) : NextLogicalLine(scan);
}

}  // namespace

void PrepareFilters(CheckState& check) {
  if (check.Filters.keywords) {
    AddListedWords(kBasicKeywords, check.Splitter.letters, check.Accepted);
    AddListedWords(kComputingWords, check.Splitter.letters, check.Accepted);
  }
  if (check.Filters.code) check.Keywords = MakeKeywordSet();
}

void ReadIgnoredWords(ScanState& scan, CheckState& check) {
  scan.Comments = true;
  scan.Reading = check.Reading;
  check.Names.lowered.clear();
  while (NextReadAheadLine(scan, check)) {
    ScanLine(scan);
    if (check.Filters.names) AddLineNames(scan, check);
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
