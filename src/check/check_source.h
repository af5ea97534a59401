// The spell check of a source: the words of its literals and, with the
// comments switch, of its comments, found by the scanner that extraction
// uses, so that the two never disagree about what is text.
#ifndef QUORVANE_CHECK_CHECK_SOURCE_H_
#define QUORVANE_CHECK_CHECK_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "check/commented_code.h"
#include "check/filters.h"
#include "check/program_names.h"
#include "check/report.h"
#include "check/speller.h"
#include "check/words.h"
#include "extract/scan_state.h"
#include "text/text.h"

namespace quorvane {

// A word that is misspelled unless the source's code turns out to use it
// as a name, or its text turns out to be in another language: both are
// known only at the source's end (or when very many are held). Whether it
// is two known words is asked then too, of the words still left.
struct HeldWord {
  std::int64_t line;
  std::size_t column;
  Text word;
  Text run;  // the whole run it is a part of, as a name would be written
};

// A literal or comment with held words: how many words it has in all,
// and where its held words start in HeldFindings::words.
struct HeldText {
  std::size_t words;
  std::size_t first;
};

struct HeldFindings {
  std::vector<HeldText> texts;
  std::vector<HeldWord> words;
  std::size_t released = 0;  // the texts reported or counted so far
};

// The spell check's part of the run's state, for all its sources.
struct CheckState {
  std::unique_ptr<Speller> Dictionary;
  WordSplitter Splitter;
  bool Suggest = false;  // add Hunspell's suggestions
  bool List = false;     // count the misspelled words instead of placing them
  CheckFilters Filters;
  Syntax Reading = Syntax::kBasic;  // which comments a line has
  KeywordSet Keywords;   // for telling commented-out code from prose
  Text SourcePath;       // the source as opened, for the findings
  Text Output;           // findings or list lines not yet written
  WordCounts Counts;     // with List: each misspelled word and how often
  std::size_t Misspelled = 0;  // misspelled words so far, in every source
  std::vector<Word> Words;     // room for the words of one literal or comment
  ProgramNames Names;          // of the source being checked
  HeldFindings Held;           // of the source being checked
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> Compounds;  // words asked about
  std::size_t ForeignTexts = 0;    // texts left out as another language
  std::size_t ForeignSources = 0;  // sources with such a text
  bool ForeignInSource = false;    // whether the source being checked has one
  // Where the check of a source's current line stands: the item of its
  // Items, the bytes of that item's text checked, and whether the text is
  // checked in pieces.
  std::size_t NextItem = 0;
  std::size_t InItem = 0;
  bool CutItem = false;
};

// Output is handed on at about this size, so that the findings of many
// sources take no more memory than those of one.
inline constexpr std::size_t kOutputChunk = 1 << 20;

// Makes the dictionary accept the project's word lists and sets up the
// filters; the dictionary is open.
void PrepareFilters(CheckState& check);

// Reads Scan.Source logical line by logical line and adds a finding to
// Output for each misspelled word (with List, counts it), until the source
// is at its end or Output holds kOutputChunk bytes. The findings of a
// source are held until its end, where the names its code uses and the
// language of each text are known. Returns whether text is left to check.
bool CheckLines(ScanState& scan, CheckState& check);

// Adds the counted words to Output, the most frequent first.
void ListMisspelled(CheckState& check);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CHECK_SOURCE_H_
