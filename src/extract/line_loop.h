// Logical lines: a physical line whose text, joined so far, ends in "_" is
// continued by the next one. Each logical line is numbered and scanned.
#ifndef QUORVANE_EXTRACT_LINE_LOOP_H_
#define QUORVANE_EXTRACT_LINE_LOOP_H_

#include "extract/scan_state.h"

namespace quorvane {

// Reads, numbers and scans logical lines until the source is at its end or
// the extract can no longer be written.
void RunLineLoop(ScanState& state);

// Sets LogicalLine. The underscores stay, and nothing is inserted between
// the joined lines. A continued line at the end of the input ends there.
void ReadLogicalLine(ScanState& state);

}  // namespace quorvane

#endif  // QUORVANE_EXTRACT_LINE_LOOP_H_
