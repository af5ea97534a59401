#include "check/check_source.h"

#include <algorithm>

#include "report/findings.h"
#include "check/known_words.h"
#include "check/language_rule.h"
#include "check/not_prose.h"
#include "check/own_words.h"
#include "check/source_report.h"
#include "check/syllables.h"
#include "check/text_art.h"
#include "basic/line_loop.h"
#include "basic/markers.h"
#include "basic/scanner.h"
#include "host/console.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

// The bytes of word, at offset of the line: its UTF-8 text, or one byte a
// character when it was read in the code page.
std::size_t SourceLength(const ScanState& scan, std::size_t offset, const Word& word) {
  if (scan.LogicalLine.substr(offset, word.Text.size()) == word.Text) return word.Text.size();
  return CountUtf8Characters(word.Text);
}

void AddFound(ScanState& scan, CheckState& check, std::size_t offset, const Word& word, bool comment,
              Text right) {
  const PhysicalPlace place = PlaceInSource(scan, offset);
  check.Corrected.push_back({place.Line, place.Column, SourceLength(scan, offset, word), comment,
                             Text(word.Text), std::move(right)});
}

bool TakeCorrection(ScanState& scan, CheckState& check, std::size_t offset, const Word& word,
                    bool comment) {
  Text right;
  if (check.Corrections == nullptr || !FindCorrection(*check.Corrections, word.Text, right)) return false;
  AddFound(scan, check, offset, word, comment, std::move(right));
  return true;
}

// Whether a word the dictionary does not know stands in text that is no
// prose, is fill or stands in a placeholder; art tells whether the text is
// ASCII art.
bool IsNoProse(const CheckState& check, std::string_view text, const Word& word, bool art) {
  return check.Filters.Prose &&
         (art || IsFill(word.Text) || IsPlaceholder(word.Run) || InNotProse(text, word.Offset));
}

// Whether a word is no finding as a name of the program or two known
// words. The second question costs the most, so it comes last, and is
// asked once a run for each word.
bool IsKnownToTheProgram(CheckState& check, const Word& word) {
  if (check.Filters.Names && IsProgramName(check.Names, word.Run)) return true;
  if (!check.Filters.Compounds) return false;
  const auto asked = check.Compounds.find(word.Text);
  if (asked != check.Compounds.end()) return asked->second;
  const bool compound = IsCompound(word.Text, *check.Dictionary, check.Accepted) ||
                        IsPluralInCapitals(word.Text, *check.Dictionary, check.Accepted);
  check.Compounds.emplace(word.Text, compound);
  return compound;
}

// Whether a word is a syllable of a known word written in syllables, or a
// prefix written with a hyphen.
bool IsSyllable(CheckState& check, std::string_view text, const Word& word) {
  if (!check.Filters.Compounds) return false;
  Text whole;
  const bool joined = JoinSyllables(text, word, whole);
  return (joined && (check.Dictionary->Knows(whole) || IsAccepted(check, whole))) ||
         IsHyphenedPrefix(text, word);
}

// Whether the word at offset of the line, in text, may be misspelled; a
// word of the correction list is taken here.
bool MayBeMisspelled(ScanState& scan, CheckState& check, std::size_t offset, std::string_view text,
                     const Word& word, bool comment, bool art) {
  if (TakeCorrection(scan, check, offset, word, comment)) return false;
  if (check.Dictionary->Knows(word.Text)) {
    if (check.Languages.Counts()) check.Languages.CountWord(check.Dictionary->KnownBy(word.Text));
    return false;
  }
  if (IsAccepted(check, word.Text)) return false;
  return !IsNoProse(check, text, word, art) && !IsSyllable(check, text, word) &&
         !IsKnownToTheProgram(check, word);
}

void ReportWord(ScanState& scan, CheckState& check, std::size_t offset, const Word& word,
                bool comment) {
  if (check.CollectMisspelled) {
    ++check.Misspelled;
    AddFound(scan, check, offset, word, comment, Text());
    return;
  }
  const PhysicalPlace place = PlaceInSource(scan, offset);
  Finding finding{place.Line, place.Column, 0, 0, word.Text, comment};
  if (check.Format == ReportFormat::kSarif) {  // the only format that counts characters
    const std::string_view before = scan.LogicalLine.substr(offset - (place.Column - 1), place.Column - 1);
    finding.CharColumn = CharacterCount(before) + 1;
    finding.Chars = CharacterCount(word.Text);
  }
  ReportFinding(check, finding);
}

// Whether one edit makes word a known word, asked once a run: the words
// asked about come again and again.
bool MayBeATypo(CheckState& check, std::string_view word) {
  const auto asked = check.OneEditWords.find(word);
  if (asked != check.OneEditWords.end()) return asked->second;
  const bool typo = IsOneEditFromAWord(word, *check.Dictionary);
  check.OneEditWords.emplace(word, typo);
  return typo;
}

// Whether the source has written word, unknown, often enough to mean it,
// and no one edit makes it a known word.
bool IsTheProgramsOwnWord(CheckState& check, std::string_view word) {
  if (!check.Filters.Names) return false;
  auto found = check.UnknownUses.find(word);
  if (found == check.UnknownUses.end()) found = check.UnknownUses.emplace(word, 0).first;
  return ++found->second >= kOwnWordUse && !MayBeATypo(check, word);
}

// Reports the Unknown of the Words of a text at offset begin of the line;
// with only_typos those alone that one edit makes known words.
void ReportUnknownWords(ScanState& scan, CheckState& check, std::size_t begin, bool comment,
                        bool only_typos) {
  for (const std::size_t i : check.Unknown) {
    const Word& word = check.Words[i];
    if (only_typos ? !MayBeATypo(check, word.Text) : IsTheProgramsOwnWord(check, word.Text)) continue;
    ReportWord(scan, check, begin + word.Offset, word, comment);
  }
}

// The parts of text the ignore-patterns of the settings match, into
// check.Configured.Ignored.
void FindIgnoredParts(CheckState& check, std::string_view text) {
  auto& ignored = check.Configured.Ignored;
  ignored.clear();
  if (check.Configured.IgnorePatterns == nullptr) return;
  for (const std::regex& pattern : *check.Configured.IgnorePatterns) {
    for (std::cregex_iterator match(text.data(), text.data() + text.size(), pattern), end; match != end; ++match) {
      if (match->length(0) == 0) continue;
      const auto from = static_cast<std::size_t>(match->position(0));
      ignored.emplace_back(from, from + static_cast<std::size_t>(match->length(0)));
    }
  }
}

// Whether a word of the text stands in a part an ignore-pattern matched.
bool IsInIgnoredPart(const CheckState& check, const Word& word) {
  for (const auto& [from, to] : check.Configured.Ignored) {
    if (word.Offset >= from && word.Offset < to) return true;
  }
  return false;
}

// Whether a literal of a program that has a PLAY or DRAW statement reads
// as a command string of it.
bool IsCommandString(const CheckState& check, std::string_view text) {
  return check.Filters.Roles && ((check.Roles.Plays && IsMusic(text)) || (check.Roles.Draws && IsDrawing(text)));
}

// The words of text, which stands at offset begin of the line; code is how
// many of its bytes are commented-out code. A text whose words are mostly
// unknown is in another language, and is counted instead; so is a short
// comment in the language of the source's comments, but for its words that
// may be typos.
void CheckText(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text,
               bool glued, bool comment, std::size_t code) {
  SetBreaks(scan, begin, text, check.Splitter.Breaks);
  // Read as BASIC, a "_" that ends a comment continues nothing, and is no
  // part of a name either.
  const bool ends_comment = comment && begin + text.size() == scan.LogicalLine.size();
  if (ends_comment && scan.Reading == Syntax::kBasic && !text.empty() && text.back() == '_') {
    check.Splitter.Breaks.push_back(text.size() - 1);
  }
  SplitWords(check.Splitter, text, glued, check.Words);
  const bool art = IsArt(check.Words);
  check.Unknown.clear();
  std::size_t prose_words = 0;
  FindIgnoredParts(check, text);
  for (std::size_t i = 0; i < check.Words.size(); ++i) {
    const Word& word = check.Words[i];
    if (word.Offset < code || IsInIgnoredPart(check, word)) continue;
    ++prose_words;
    if (MayBeMisspelled(scan, check, begin + word.Offset, text, word, comment, art)) {
      check.Unknown.push_back(i);
    }
  }
  const std::size_t unknown = check.Unknown.size();
  if (unknown > 0 && !comment && IsCommandString(check, text)) return;
  if (comment) check.SourceComments.Count(prose_words, unknown);
  const bool language = check.Filters.Language;
  const bool short_foreign = language && comment && check.SourceComments.IsShortForeign(prose_words, unknown);
  if (short_foreign || (language && IsAnotherLanguage(check.Words.size(), unknown))) {
    ++check.ForeignTexts;
    check.ForeignInSource = true;
    if (!short_foreign) return;
  }
  ReportUnknownWords(scan, check, begin, comment, short_foreign);
}

// Takes the directive that the comment text at offset begin of the line
// is, if it is one, and returns whether it was: its words are then no text
// to check. The ignore directives were read before.
bool ObeyDirective(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text) {
  const Directive directive = ReadDirective(text);
  switch (directive.Kind) {
    case DirectiveKind::kNone:
      return false;
    case DirectiveKind::kIgnore:
      return true;
    case DirectiveKind::kOff:
    case DirectiveKind::kOn:
      check.Directives.Off = directive.Kind == DirectiveKind::kOff;
      return true;
    case DirectiveKind::kIgnoreNextLine:
      check.Directives.SkippedLine = scan.LineNumber + 1;
      return true;
    case DirectiveKind::kUnknown:
      ReportWarning(check.SourceLabel + ":" + NumberText(PlaceInSource(scan, begin).Line) +
                    ": unknown directive '" + Text(directive.Text) + "'");
      return true;
  }
  return true;
}

// Whether the item's text is left unchecked: a directive, a comment when
// comments are not checked, text between off and on, or on the line after
// ignore-next-line.
bool PassesOver(ScanState& scan, CheckState& check, const LineItem& item, std::size_t begin,
                std::string_view text) {
  if (item.Comment && ObeyDirective(scan, check, begin, text)) return true;
  return check.Directives.Off || check.Directives.SkippedLine == scan.LineNumber ||
         (item.Comment && !check.Comments);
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

// The roles of the literals of the line, when the roles filter is on.
void SetLineRoles(const ScanState& scan, CheckState& check) {
  if (!check.Filters.Roles) return;
  const bool literals = std::any_of(scan.Items.begin(), scan.Items.end(), [](const LineItem& item) { return !item.Comment; });
  if (literals) {
    FindLiteralRoles(scan.LogicalLine, scan.Items, check.Roles, check.Roles.OfLine);
  } else {
    check.Roles.OfLine.assign(scan.Items.size(), LiteralRole::kProse);
  }
}

// Checks the next piece of the item's text, from InItem on, and returns
// whether the item is done.
bool CheckNextPiece(ScanState& scan, CheckState& check, const LineItem& item) {
  // The text of a comment goes without its marker. REM may stand inside a
  // longer word (REMARK, PREMIUM): the letters right after it belong to
  // that word.
  const std::size_t begin = item.Offset + item.Marker;
  const std::string_view text = scan.LogicalLine.substr(begin, item.Length - item.Marker);
  if (check.InItem == 0) {
    if (check.NextItem == 0) SetLineRoles(scan, check);
    if (PassesOver(scan, check, item, begin, text)) return true;
    if (!item.Comment && check.Filters.Roles && check.Roles.OfLine[check.NextItem] != LiteralRole::kProse) {
      return true;
    }
    check.CutItem = text.size() > kPiece;
    check.Splitter.WholeUtf8 = check.CutItem ? std::optional<bool>(IsUtf8(text)) : std::nullopt;
  }
  const std::string_view rest = text.substr(check.InItem);
  const std::size_t length =
      check.CutItem ? PieceLength(scan, begin + check.InItem, rest) : rest.size();
  const std::string_view piece = rest.substr(0, length);
  const bool start = check.InItem == 0;
  const bool glued = start && item.Comment && item.Marker == kRem.size();
  // Whether a comment is code shows at its start.
  const std::size_t code =
      start && item.Comment && check.Filters.Code ? CommentedCodeLength(piece, check.Keywords) : 0;
  CheckText(scan, check, begin + check.InItem, piece, glued, item.Comment, code);
  check.InItem += length;
  const bool done = check.InItem == text.size();
  if (done) check.Splitter.WholeUtf8.reset();
  return done;
}

}  // namespace

// Only the physical lines that start in text are looked at, so that a
// line of many items costs time in proportion to its length, not to its
// items times its physical lines.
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
        check.Languages.EndSource();
        check.ForeignInSource = false;
        check.SourceComments = CommentLanguage();
        check.UnknownUses.clear();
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

}  // namespace quorvane
