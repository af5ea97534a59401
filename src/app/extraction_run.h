// The extraction run: the sources of a command line, or the one asked for,
// each extracted in turn, with the banner and the summary around them.
#ifndef QUORVANE_APP_EXTRACTION_RUN_H_
#define QUORVANE_APP_EXTRACTION_RUN_H_

#include "app/command_line.h"
#include "names/name_shape.h"

namespace quorvane {

// Extracts the sources (asking for one when there are none and no list),
// going on after a failure. Returns the exit status: 0 when every extract
// was made, 1 when any failed, 2 when the sources and the options do not
// go together (then nothing is read or written).
int RunExtracts(const CommandLine& line, const SourceList& sources);

}  // namespace quorvane

#endif  // QUORVANE_APP_EXTRACTION_RUN_H_
