#include "check/check_source.h"

#include <algorithm>

#include "check/characters.h"
#include "check/known_words.h"
#include "check/language_rule.h"
#include "check/not_prose.h"
#include "extract/line_loop.h"
#include "extract/markers.h"
#include "extract/scanner.h"

namespace quorvane {

namespace {

void Report(CheckState& check, const HeldWord& held) {
  ++check.Misspelled;
  if (check.List) {
    const auto counted = check.Counts.find(held.word);
    if (counted == check.Counts.end()) {
      check.Counts.emplace(held.word, 1);
    } else {
      ++counted->second;
    }
    return;
  }
  AppendFinding(check.SourcePath, static_cast<std::size_t>(held.line), held.column, held.word,
                check.Suggest ? check.Dictionary->Suggest(held.word) : std::vector<Text>(),
                check.Output);
}

// Whether a word the dictionary does not know stands in text that is no
// prose.
bool IsNoProse(const CheckState& check, std::string_view text, const Word& word) {
  return check.Filters.prose && (RepeatsOneLetter(word.text) || InNotProse(text, word.offset));
}

// Whether a held word is no finding as a name of the program or two
// known words. The second question costs the most, so it comes last, and
// is asked once a run for each word.
bool IsKnownToTheProgram(CheckState& check, const HeldWord& held) {
  if (check.Filters.names && IsProgramName(check.Names, held.run)) return true;
  if (!check.Filters.compounds) return false;
  const auto asked = check.Compounds.find(held.word);
  if (asked != check.Compounds.end()) return asked->second;
  const bool compound = IsCompound(held.word, *check.Dictionary) || IsPluralInCapitals(held.word, *check.Dictionary);
  check.Compounds.emplace(held.word, compound);
  return compound;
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
// many of its bytes are commented-out code. The words that may be
// misspelled are held, with the text they stand in.
void CheckText(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text,
               bool glued, std::size_t code) {
  SetBreaks(scan, begin, text, check.Splitter.breaks);
  // Read as BASIC, a "_" that ends a comment continues nothing, and is no
  // part of a name either.
  const bool ends_comment = begin + text.size() == scan.LogicalLine.size() && scan.MarkerFound;
  if (ends_comment && scan.Reading == Syntax::kBasic && !text.empty() && text.back() == '_') {
    check.Splitter.breaks.push_back(text.size() - 1);
  }
  SplitWords(check.Splitter, text, glued, check.Words);
  const std::size_t first = check.Held.words.size();
  for (const Word& word : check.Words) {
    if (word.offset < code || check.Dictionary->Knows(word.text) || IsNoProse(check, text, word)) continue;
    const PhysicalPlace place = PlaceInSource(scan, begin + word.offset);
    check.Held.words.push_back({place.line, place.column, Text(word.text), Text(word.run)});
  }
  if (check.Held.words.size() > first) check.Held.texts.push_back({check.Words.size(), first});
}

// The most words held before they are released.
constexpr std::size_t kMostHeld = 1 << 16;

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
  const std::string_view piece = rest.substr(0, length);
  const bool start = check.InItem == 0;
  const bool glued = start && item.comment && item.marker == kRem.size();
  // Whether a comment is code shows at its start.
  const std::size_t code =
      start && item.comment && check.Filters.code ? CommentedCodeLength(piece, check.Keywords) : 0;
  CheckText(scan, check, begin + check.InItem, piece, glued, code);
  check.InItem += length;
  return check.InItem == text.size();
}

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

// Reports the held words that the source's program does not know, except
// those of a text in another language, which is counted instead; returns
// false when Output is full first, to go on from there.
bool ReleaseHeld(CheckState& check) {
  std::vector<HeldText>& texts = check.Held.texts;
  std::vector<HeldWord>& words = check.Held.words;
  for (std::size_t& t = check.Held.released; t < texts.size(); ++t) {
    if (check.Output.size() >= kOutputChunk) return false;
    const std::size_t end = t + 1 < texts.size() ? texts[t + 1].first : words.size();
    std::size_t unknown = 0;
    for (std::size_t w = texts[t].first; w < end; ++w) {
      const bool known = IsKnownToTheProgram(check, words[w]);
      if (known) words[w].word.clear();
      unknown += !known;
    }
    if (check.Filters.language && IsAnotherLanguage(texts[t].words, unknown)) {
      ++check.ForeignTexts;
      check.ForeignInSource = true;
      continue;
    }
    for (std::size_t w = texts[t].first; w < end; ++w) {
      if (!words[w].word.empty()) Report(check, words[w]);
    }
  }
  check.Held = HeldFindings();
  return true;
}

// Releases what is held at the source's end, and makes ready for the next.
bool EndSource(ScanState& scan, CheckState& check) {
  scan.Items.clear();
  if (!ReleaseHeld(check)) return false;
  check.ForeignSources += check.ForeignInSource;
  check.ForeignInSource = false;
  check.Names.lowered.clear();
  return true;
}

// The next logical line, scanned. The names filter needs the code of every
// line; without it the lines that hold no text are only counted.
bool NextScannedLine(ScanState& scan, CheckState& check) {
  if (!check.Filters.names) {
    if (!NextLogicalLine(scan)) return false;
    ScanLine(scan);
    return true;
  }
  if (AtEndOfSource(scan.Source)) return false;
  ReadLogicalLine(scan);
  ++scan.LineNumber;
  ScanLine(scan);
  AddLineNames(scan, check);
  return true;
}

}  // namespace

void PrepareFilters(CheckState& check) {
  if (check.Filters.keywords) {
    AddListedWords(kBasicKeywords, *check.Dictionary);
    AddListedWords(kComputingWords, *check.Dictionary);
  }
  if (check.Filters.code) check.Keywords = MakeKeywordSet();
}

// A line is checked a piece at a time, and the check may stop between two
// pieces of one item: NextItem and InItem say where it goes on. The held
// findings go to Output at the source's end, a chunk at a time.
bool CheckLines(ScanState& scan, CheckState& check) {
  for (;;) {
    if (check.Output.size() >= kOutputChunk) return true;
    // A source of very many findings has them released before its end,
    // with the names its code has used so far.
    if (check.Held.words.size() >= kMostHeld && !ReleaseHeld(check)) return true;
    if (check.NextItem >= scan.Items.size()) {
      check.NextItem = 0;
      // At the end a source stays at its end, and each call goes on with
      // the release.
      if (!NextScannedLine(scan, check)) return !EndSource(scan, check);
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
