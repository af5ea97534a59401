// The state of one run of the driver: the names of the source at hand and
// of its extract, and the state the line loop and the scanner share.
//
// Naming: the run's state, here and in ScanState, is nouns in CamelCase
// (SourceName, LineNumber, CodeEnd); everything else, routines aside, is
// snake_case: locals, parameters and the fields of plain helper structs
// (SourceStream, ExtractFile, DosName).
#ifndef QUORVANE_APP_RUN_STATE_H_
#define QUORVANE_APP_RUN_STATE_H_

#include "extract/scan_state.h"
#include "text/text.h"

namespace quorvane {

struct RunState {
  Text SourceName;
  Text ExtractName;
  ScanState Scan;  // Scan.CommentSwitch is set by ApplySwitch
};

}  // namespace quorvane

#endif  // QUORVANE_APP_RUN_STATE_H_
