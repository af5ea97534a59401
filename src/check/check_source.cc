#include "check/check_source.h"

#include "check/known_words.h"
#include "check/language_rule.h"
#include "check/not_prose.h"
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
  const std::size_t code = item.comment && check.Filters.code ? CommentedCodeLength(text, check.Keywords) : 0;
  const std::size_t first = check.Held.words.size();
  for (const Word& word : check.Words) {
    if (word.offset < code || check.Dictionary->Knows(word.text) || IsNoProse(check, text, word)) continue;
    const PhysicalPlace place = PlaceInSource(scan, item.offset + marker.skipped + word.offset);
    check.Held.words.push_back({place.line, place.column, Text(word.text), Text(word.run)});
  }
  if (check.Held.words.size() > first) check.Held.texts.push_back({check.Words.size(), first});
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

// Reports the held words of the source that its program does not know,
// except those of a text in another language, which is counted instead.
void ReleaseHeld(CheckState& check) {
  std::vector<HeldText>& texts = check.Held.texts;
  std::vector<HeldWord>& words = check.Held.words;
  bool foreign = false;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const std::size_t end = t + 1 < texts.size() ? texts[t + 1].first : words.size();
    std::size_t unknown = 0;
    for (std::size_t w = texts[t].first; w < end; ++w) {
      const bool known = IsKnownToTheProgram(check, words[w]);
      if (known) words[w].word.clear();
      unknown += !known;
    }
    if (check.Filters.language && IsAnotherLanguage(texts[t].words, unknown)) {
      ++check.ForeignTexts;
      foreign = true;
      continue;
    }
    for (std::size_t w = texts[t].first; w < end; ++w) {
      if (!words[w].word.empty()) Report(check, words[w]);
    }
  }
  check.ForeignSources += foreign;
  texts.clear();
  words.clear();
  check.Names.lowered.clear();
}

// The next logical line. The names filter needs the code of every line;
// without it the lines that hold no text are only counted.
bool NextLine(ScanState& scan, const CheckState& check) {
  if (!check.Filters.names) return NextLogicalLine(scan);
  if (AtEndOfSource(scan.Source)) return false;
  ReadLogicalLine(scan);
  ++scan.LineNumber;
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

void CheckLines(ScanState& scan, CheckState& check) {
  scan.CollectItems = true;
  while (NextLine(scan, check)) {
    scan.Items.clear();
    ScanLine(scan);
    if (check.Filters.names) AddLineNames(scan, check);
    for (const LineItem& item : scan.Items) CheckItem(scan, check, item);
  }
  ReleaseHeld(check);
}

void ListMisspelled(CheckState& check) {
  for (const auto& [word, count] : MostFrequentFirst(check.Counts)) {
    AppendListed(count, word, check.Suggest ? check.Dictionary->Suggest(word) : std::vector<Text>(),
                 check.Output);
  }
}

}  // namespace quorvane
