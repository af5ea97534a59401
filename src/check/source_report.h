// What a check writes of the findings of its sources: those no word list
// or directive accepts, in the format asked for, or with --list their words
// counted for the run.
#ifndef QUORVANE_CHECK_SOURCE_REPORT_H_
#define QUORVANE_CHECK_SOURCE_REPORT_H_

#include "check/check_source.h"
#include "report/findings.h"

namespace quorvane {

// The start of what the run writes, before the first source.
void StartReport(const CheckRules& rules, FindingSink& sink);

// Whether a word list, a project word file or the source's directives
// accept word, which the dictionary does not know.
bool IsAccepted(const WordJudge& judge, const SourceCheck& source, std::string_view word);

// Adds the finding to the sink's Output (with List, counts its word),
// with the suggestions the rules ask for.
void ReportFinding(const CheckRules& rules, WordJudge& judge, SourceCheck& source,
                   FindingSink& sink, const Finding& finding);

// The end of what the run writes, after the last source.
void EndReport(const CheckRules& rules, FindingSink& sink);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SOURCE_REPORT_H_
