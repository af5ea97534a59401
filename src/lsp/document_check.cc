#include "lsp/document_check.h"

#include "basic/text_edits.h"
#include "check/check_run.h"
#include "host/console.h"
#include "host/small_files.h"
#include "host/spill_file.h"
#include "text/utf8.h"

namespace quorvane {

bool CheckDocument(std::string_view text, const Text& path, bool comments, std::size_t suggestions,
                   RunSettings& run, CheckRules& rules, WordJudge& judge, SourceCheck& source,
                   FindingSink& sink, std::vector<DocumentFinding>& found) {
  found.clear();
  source.SourcePath = path;
  source.SourceLabel = path;
  sink.CollectMisspelled = true;
  rules.SuggestLater = true;
  sink.Corrected.clear();
  SourceInput input(text);
  SpillFile spill;
  if (!PrepareSource(path, input, spill, run, rules, judge, source)) return false;
  SourceReading scan = CheckReading(comments ? 1 : 0, input, rules);
  while (CheckLines(scan, rules, judge, source, sink)) {
  }
  sink.Output.clear();
  // The check places a word by its physical line and column; the lines
  // are split here as the reader splits them, so the offsets agree.
  const std::vector<std::string_view> lines = PhysicalLines(text, rules.Reading);
  for (const FoundWord& word : sink.Corrected) {
    if (word.Line < 1 || static_cast<std::size_t>(word.Line) > lines.size()) continue;
    const std::string_view line = lines[static_cast<std::size_t>(word.Line) - 1];
    if (word.Column < 1 || word.Column - 1 + word.Length > line.size()) continue;
    DocumentFinding finding;
    finding.Offset = static_cast<std::size_t>(line.data() - text.data()) + word.Column - 1;
    finding.Length = word.Length;
    finding.Line = word.Line;
    finding.Column = word.Column;
    finding.Word = word.Wrong;
    finding.Comment = word.Comment;
    finding.Joined = word.Joined;
    if (suggestions > 0 && !word.Joined)
      finding.Suggestions =
          judge.Dictionary->Suggest(word.Wrong, suggestions, OwnWordsOf(source.Program));
    found.push_back(std::move(finding));
  }
  sink.Corrected.clear();
  return true;
}

DocumentWriting WritingOf(std::string_view text, const Text& path, WordJudge& judge) {
  // The file as saved; a larger one than this is no BASIC program an
  // editor holds.
  constexpr std::uint64_t kLargest = std::uint64_t{64} << 20;
  DocumentWriting writing;
  writing.Page = judge.Splitter.Page;  // the setting's, or the one chosen for text
  Text saved;
  bool regular = false;
  std::uint64_t size = 0;
  if (ExamineFile(path, regular, size) == 0 && regular && size <= kLargest &&
      ReadFileStart(path, static_cast<std::size_t>(size), saved) != 0) {
    saved.clear();
  }
  if (!IsUtf8(saved)) {
    writing.InUtf8 = false;
    if (judge.Choice) {
      judge.Choice->Reset();
      judge.Choice->Read(saved);
      writing.Page = judge.Pages[judge.Choice->Best()];
    }
    return writing;
  }
  writing.InUtf8 = WrittenInUtf8(saved) || WrittenInUtf8(text);
  return writing;
}

bool FixAllows(std::string_view text, Syntax reading, const DocumentWriting& writing,
               const DocumentFinding& finding, std::string_view word) {
  // The test the fix makes of a replacement's characters (EditFor), on
  // the bytes the file would get; the document itself takes word in UTF-8.
  Text bytes;
  if (!EncodeForSource(word, writing.InUtf8, writing.Page, bytes)) return false;
  if (RefuseOnSight(word, finding.Comment) != EditRefusal::kNone) return false;
  const std::vector<TextEdit> edits = {{finding.Line, finding.Column, finding.Length, Text(word)}};
  Text after;
  if (!ApplyEdits(text, reading, edits, after)) return false;
  bool same = false;
  return VerifyEdits(text, after, reading, edits, same) == 0 && same;
}

bool HasNumberedLines(std::string_view text, Syntax reading) {
  for (const std::string_view line : PhysicalLines(text, reading)) {
    std::size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at < line.size() && line[at] >= '0' && line[at] <= '9') return true;
  }
  return false;
}

}  // namespace quorvane
