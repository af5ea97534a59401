#include "check/read_ahead.h"

#include <algorithm>

#include "basic/item_batches.h"
#include "basic/line_loop.h"
#include "basic/scanner.h"
#include "check/commented_code.h"
#include "check/credits.h"
#include "check/directives.h"
#include "check/grid_rows.h"
#include "check/known_words.h"
#include "check/literal_roles.h"
#include "check/program_names.h"
#include "check/source_report.h"
#include "check/text_art.h"
#include "check/words.h"

namespace quorvane {

namespace {

// The words of an ignore directive whose comment text stands at offset
// begin of the line, as the check reads words.
void AddIgnoredWords(SourceReading& scan, WordJudge& judge, SourceCheck& source, std::size_t begin,
                     std::string_view text, const Directive& directive) {
  SetBreaks(scan, begin, text, judge.Splitter.Breaks);
  SplitWords(judge.Splitter, text, false, source.Words);
  const auto from = static_cast<std::size_t>(directive.Words.data() - text.data());
  for (const Word& word : source.Words) {
    if (word.Offset >= from) source.Directives.Ignored.Add(word.Text, judge.Splitter.Letters);
  }
}

// Counts the words of the comment text at offset begin of the line, and
// those the dictionary and the word lists do not know, towards the
// source's language, and takes those of a comment in another language into
// its vocabulary.
void SampleLanguage(SourceReading& scan, const CheckRules& rules, WordJudge& judge,
                    SourceCheck& source, std::size_t begin, std::string_view text) {
  if (!rules.Filters.Language || text.size() > kLongestSampled) return;
  const std::size_t code = rules.Filters.Code ? CommentedCodeLength(text, judge.Keywords) : 0;
  if (code == text.size()) return;
  SetBreaks(scan, begin, text, judge.Splitter.Breaks);
  SplitWords(judge.Splitter, text, false, source.Words);
  std::size_t words = 0;
  source.AheadUnknown.clear();
  const bool art = IsArt(source.Words);
  if (rules.Filters.Names) FindCreditedNames(text, source.Credited);
  // As the check counts them, but for the names of the program's code,
  // which are known only once it is read, and EndReadAhead leaves out.
  for (const Word& word : source.Words) {
    if (word.Offset < code || IsSkippedWord(rules, judge, source, text, word, true)) continue;
    ++words;
    if (!judge.Dictionary->Knows(word.Text) && !IsAccepted(judge, source, word.Text) &&
        !IsNoProse(rules, text, word, art))
      source.AheadUnknown.emplace_back(word.Text, word.Run);
  }
  source.SourceComments.ReadAhead(words, source.AheadUnknown, scan.LineNumber);
}

// Adds the names in the code of the line before the items of its batch
// in items: the line up to its comment, without its literals and their
// quotes. from is where the code not yet read starts.
void AddBatchNames(const SourceReading& scan, const ItemBatches& items, SourceCheck& source,
                   std::size_t& from) {
  const std::string_view line = scan.Line.Text;
  for (const LineItem& item : items.Items) {
    if (item.Comment) return;  // the last item; the code before it is the line's last

    AddCodeNames(line.substr(from, item.Offset - 1 - from), source.Program.Names,
                 &source.Program.NameParts);
    from = item.Offset + item.Length + 1;
  }
}

// Adds the names of the code after the line's last literal, up to its
// comment.
void AddLastNames(const SourceReading& scan, const ItemBatches& items, SourceCheck& source,
                  std::size_t from) {
  const std::string_view line = scan.Line.Text;
  const std::size_t code_end = items.CommentAt != 0 ? items.CommentAt - 1 : line.size();
  if (from < code_end)
    AddCodeNames(line.substr(from, code_end - from), source.Program.Names,
                 &source.Program.NameParts);
}

// The next logical line. The names and roles filters need the code of
// every line: the quiet lines before the line hold code alone, and their
// names and statements are taken here. Without them the lines that hold no
// text are only counted.
bool NextReadAheadLine(SourceReading& scan, const CheckRules& rules, SourceCheck& source) {
  if (!rules.Filters.Names && !rules.Filters.Roles) return NextLogicalLine(scan);
  if (!NextLineOrQuietLines(scan)) return false;
  if (rules.Filters.Names)
    AddCodeNames(scan.QuietLines, source.Program.Names, &source.Program.NameParts);
  // PLAY m$ and OPEN f$ stand in lines of code alone.
  if (rules.Filters.Roles) {
    for (std::string_view lines = scan.QuietLines; !lines.empty();) {
      const std::size_t end = std::min(lines.find('\n'), lines.size());
      ReadProgramRoles(lines.substr(0, end), {}, source.Roles);
      lines.remove_prefix(std::min(end + 1, lines.size()));
    }
  }
  return true;
}

// Reads the items of the batch in items: their words, with suggestions, and
// the directives of their comments.
void ReadItems(SourceReading& scan, const ItemBatches& items, const CheckRules& rules,
               WordJudge& judge, SourceCheck& source) {
  for (const LineItem& item : items.Items) {
    if (rules.Filters.Repeated)
      CountCapitalisedWords(scan.Line.Text.substr(item.Offset, item.Length), source.Repeated);
    if (rules.Filters.Roles && AssignedArray(scan.Line.Text, item, source.Lowered))
      CountRow(source.Grids, source.Lowered, item.Length);
    // A word the source's texts use is a likely correction in them.
    if (rules.Suggest > 0 || rules.SuggestLater)
      AddCodeNames(scan.Line.Text.substr(item.Offset, item.Length), source.Program.TextWords);
    if (!item.Comment) continue;
    const std::size_t begin = item.Offset + item.Marker;
    const std::string_view text = scan.Line.Text.substr(begin, item.Length - item.Marker);
    const Directive directive = ReadDirective(text);
    if (directive.Kind == DirectiveKind::kIgnore)
      AddIgnoredWords(scan, judge, source, begin, text, directive);
    if (directive.Kind == DirectiveKind::kNone)
      SampleLanguage(scan, rules, judge, source, begin, text);
  }
}

}  // namespace

void PrepareFilters(const CheckRules& rules, WordJudge& judge) {
  judge.CodeWords.clear();
  if (rules.Filters.Keywords) {
    AddListedWords(kBasicKeywords, judge.Splitter.Letters, judge.Accepted);
    AddListedWords(kComputingWords, judge.Splitter.Letters, judge.Accepted);
    for (const std::string_view list : {kBasicKeywords, kComputingWords}) {
      for (std::string_view rest = list; !rest.empty();) {
        const std::size_t blank = rest.find(' ');
        judge.CodeWords.emplace(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      }
    }
  }
  if (rules.Filters.Code) judge.Keywords = MakeKeywordSet();
}

void ReadIgnoredWords(SourceReading& scan, const CheckRules& rules, WordJudge& judge,
                      SourceCheck& source) {
  ClearNames(source.Program.Names);
  ClearNames(source.Program.NameParts);
  source.Roles.Clear();
  source.Grids.Lengths.clear();
  source.Repeated = RepeatedNames();
  ClearNames(source.Program.TextWords);
  source.SourceComments = CommentLanguage();
  if (rules.Filters.Names)
    AddFileNameWords(source.SourceLabel, judge.Splitter, source.Program.Names);
  ItemBatches items;
  while (NextReadAheadLine(scan, rules, source)) {
    if (scan.Line.Text.empty()) continue;  // it holds nothing, or there is none
    items.Start(scan);
    // A line of more than a batch of items is read a batch at a time.
    const bool batched = items.More;
    RoleReading& reading = source.Roles.Reading;
    if (batched && rules.Filters.Roles) {
      reading.Found = nullptr;
      StartRoleReading(scan.Line.Text, reading);
    }
    std::size_t names_from = 0;
    do {
      if (rules.Filters.Names) AddBatchNames(scan, items, source, names_from);
      if (rules.Filters.Roles) {
        if (batched) {
          ReadRoleItems(items.Items, source.Roles, reading);
        } else {
          ReadProgramRoles(scan.Line.Text, items.Items, source.Roles);
        }
      }
      ReadItems(scan, items, rules, judge, source);
    } while (items.Next(scan));
    if (rules.Filters.Names) AddLastNames(scan, items, source, names_from);
    if (batched && rules.Filters.Roles) EndRoleReading(source.Roles, reading);
  }
  source.SourceComments.EndReadAhead([&](std::string_view run) {
    return rules.Filters.Names && IsProgramName(source.Program.Names, run);
  });
}

}  // namespace quorvane
