// The files of an extraction run as the console guard sees them: no
// standard stream may be one of them.
#ifndef QUORVANE_EXTRACT_RUN_FILES_H_
#define QUORVANE_EXTRACT_RUN_FILES_H_

#include <vector>

#include "extract/run_state.h"
#include "names/stream_guard.h"

namespace quorvane {

// The files of an extraction run, as planned: its sources, its extracts
// where they exist already, and its lists of names.
std::vector<RunFile> FilesOfRun(const std::vector<RunState>& sources, CollectionState& run);

}  // namespace quorvane

#endif  // QUORVANE_EXTRACT_RUN_FILES_H_
