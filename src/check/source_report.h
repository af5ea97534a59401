// What a check writes of the findings of its sources, once each source is
// read to its end: the findings no word list or directive accepts, in the
// format asked for, or with --list their words counted for the run.
#ifndef QUORVANE_CHECK_SOURCE_REPORT_H_
#define QUORVANE_CHECK_SOURCE_REPORT_H_

#include "check/check_source.h"

namespace quorvane {

// The start of what the run writes, before the first source.
void StartReport(CheckState& check);

// Hands the findings of Found on to Output (with List, counts them), until
// Output holds kOutputChunk bytes. Returns whether findings are left.
bool ReportFindings(CheckState& check);

// The end of what the run writes, after the last source.
void EndReport(CheckState& check);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SOURCE_REPORT_H_
