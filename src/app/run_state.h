// The state of one run of the driver: the names of the source at hand and
// of its extract, and the state the line loop and the scanner share.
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
