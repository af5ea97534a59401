// The spell check of a source: the words of its literals and, with the
// comments switch, of its comments, found by the scanner that extraction
// uses, so that the two never disagree about what is text.
#ifndef QUORVANE_CHECK_CHECK_SOURCE_H_
#define QUORVANE_CHECK_CHECK_SOURCE_H_

#include <cstddef>
#include <memory>
#include <vector>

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
  bool Suggest = false;  // add Hunspell's suggestions
  bool List = false;     // count the misspelled words instead of placing them
  Text SourcePath;       // the source as opened, for the findings
  Text Output;           // findings or list lines not yet written
  WordCounts Counts;     // with List: each misspelled word and how often
  std::size_t Misspelled = 0;  // misspelled words so far, in every source
  std::vector<Word> Words;     // room for the words of one literal or comment
  // Where the check of a source's current line stands: the item of its
  // Items, the bytes of that item's text checked, and whether the text is
  // checked in pieces.
  std::size_t NextItem = 0;
  std::size_t InItem = 0;
  bool CutItem = false;
};

// Output is handed on at about this size, so that a source with many
// findings takes no more memory than one with few.
inline constexpr std::size_t kOutputChunk = 1 << 20;

// Reads Scan.Source logical line by logical line and adds a finding to
// Output for each misspelled word (with List, counts it), until the source
// is at its end or Output holds kOutputChunk bytes, which may be in the
// middle of a long line. Returns whether text is left to check.
bool CheckLines(ScanState& scan, CheckState& check);

// Adds the counted words to Output, the most frequent first.
void ListMisspelled(CheckState& check);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CHECK_SOURCE_H_
