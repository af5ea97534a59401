#include "check/read_ahead.h"

#include "check/commented_code.h"
#include "check/directives.h"
#include "check/known_words.h"
#include "check/literal_roles.h"
#include "check/program_names.h"
#include "check/words.h"
#include "basic/line_loop.h"
#include "basic/scanner.h"

namespace quorvane {

namespace {

// The words of an ignore directive whose comment text stands at offset
// begin of the line, as the check reads words.
void AddIgnoredWords(ScanState& scan, CheckState& check, std::size_t begin, std::string_view text,
                     const Directive& directive) {
  SetBreaks(scan, begin, text, check.Splitter.Breaks);
  SplitWords(check.Splitter, text, false, check.Words);
  const auto from = static_cast<std::size_t>(directive.Words.data() - text.data());
  for (const Word& word : check.Words) {
    if (word.Offset >= from) check.Directives.Ignored.Add(word.Text, check.Splitter.Letters);
  }
}

// Adds the names in the code of the line: the line up to its comment,
// without its literals and their quotes.
void AddLineNames(const ScanState& scan, CheckState& check) {
  const std::string_view line = scan.LogicalLine;
  const std::size_t code_end = scan.MarkerFound ? scan.CodeEnd - 1 : line.size();
  std::size_t from = 0;
  for (const LineItem& item : scan.Items) {
    if (item.Comment) break;
    AddCodeNames(line.substr(from, item.Offset - 1 - from), check.Names);
    from = item.Offset + item.Length + 1;
  }
  if (from < code_end) AddCodeNames(line.substr(from, code_end - from), check.Names);
}

// The next logical line. The names and roles filters need the code of
// every line: the quiet lines before the line hold code alone, and their
// names and statements are taken here. Without them the lines that hold no
// text are only counted.
bool NextReadAheadLine(ScanState& scan, CheckState& check) {
  if (!check.Filters.Names && !check.Filters.Roles) return NextLogicalLine(scan);
  if (!NextLineOrQuietLines(scan)) return false;
  if (check.Filters.Names) AddCodeNames(scan.QuietLines, check.Names);
  // PLAY m$ and OPEN f$ stand in lines of code alone.
  if (check.Filters.Roles) ReadProgramRoles(scan.QuietLines, {}, check.Roles);
  return true;
}

}  // namespace

void PrepareFilters(CheckState& check) {
  if (check.Filters.Keywords) {
    AddListedWords(kBasicKeywords, check.Splitter.Letters, check.Accepted);
    AddListedWords(kComputingWords, check.Splitter.Letters, check.Accepted);
  }
  if (check.Filters.Code) check.Keywords = MakeKeywordSet();
}

void ReadIgnoredWords(ScanState& scan, CheckState& check) {
  scan.Comments = true;
  scan.Reading = check.Reading;
  ClearNames(check.Names);
  check.Roles.Clear();
  ClearNames(check.TextWords);
  if (check.Filters.Names) AddFileNameWords(check.SourceLabel, check.Splitter, check.Names);
  while (NextReadAheadLine(scan, check)) {
    if (scan.LogicalLine.empty()) continue;  // it holds nothing, or there is none
    ScanLine(scan);
    if (check.Filters.Names) AddLineNames(scan, check);
    if (check.Filters.Roles) ReadProgramRoles(scan.LogicalLine, scan.Items, check.Roles);
    for (const LineItem& item : scan.Items) {
      // A word the source's texts use is a likely correction in them.
      if (check.Suggest > 0) AddCodeNames(scan.LogicalLine.substr(item.Offset, item.Length), check.TextWords);
      if (!item.Comment) continue;
      const std::size_t begin = item.Offset + item.Marker;
      const std::string_view text = scan.LogicalLine.substr(begin, item.Length - item.Marker);
      const Directive directive = ReadDirective(text);
      if (directive.Kind == DirectiveKind::kIgnore) AddIgnoredWords(scan, check, begin, text, directive);
    }
  }
}

}  // namespace quorvane
