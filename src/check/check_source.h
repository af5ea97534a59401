// The spell check of a source: the words of its literals and, with the
// comments switch, of its comments, found by the scanner that extraction
// uses, so that the two never disagree about what is text.
#ifndef QUORVANE_CHECK_CHECK_SOURCE_H_
#define QUORVANE_CHECK_CHECK_SOURCE_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "check/accepted_words.h"
#include "check/directives.h"
#include "check/findings.h"
#include "check/project_words.h"
#include "check/report.h"
#include "check/speller.h"
#include "check/words.h"
#include "extract/scan_state.h"
#include "text/text.h"

namespace quorvane {

// The spell check's part of the run's state, for all its sources.
struct CheckState {
  std::unique_ptr<Speller> Dictionary;
  WordSplitter Splitter;
  std::vector<CodePage> Pages;  // those a source's is chosen from; none when one is forced
  AcceptedWords Accepted;  // the word lists' words
  ProjectWords Project;    // the project word files, for every source
  std::vector<const AcceptedWords*> SourceWords;  // those for the current source
  bool Comments = false;  // check the comments too (/C)
  bool Suggest = false;   // add Hunspell's suggestions
  bool List = false;      // count the misspelled words instead of placing them
  ReportFormat Format = ReportFormat::kText;
  Text SourcePath;        // the source as opened, for the findings
  Text SourceLabel;       // the source as the findings name it
  SourceFindings Found;   // the current source's, until its end
  DirectiveState Directives;  // the current source's
  Text Output;            // findings or list lines not yet written
  WordCounts Counts;      // with List: each misspelled word and how often
  std::size_t Misspelled = 0;  // misspelled words so far, in every source
  std::size_t Reported = 0;    // findings handed to Output so far
  std::vector<Word> Words;     // room for the words of one literal or comment
};

// Output is handed on at about this size, so that the findings of a
// source take no more memory than the source's own list of them.
inline constexpr std::size_t kOutputChunk = 1 << 20;

// Reads Scan.Source logical line by logical line to its end and notes in
// Found each misspelled word of the literals (with Comments, of the
// comments). The scanner is asked for the comments in any case.
void CheckLines(ScanState& scan, CheckState& check);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CHECK_SOURCE_H_
