// The run: banner, source name, comments switch, file names, the two files,
// and the progress and completion lines around the extraction.
#ifndef QUORVANE_APP_DRIVER_H_
#define QUORVANE_APP_DRIVER_H_

#include <vector>

#include "app/run_state.h"

namespace quorvane {

// The program's entry: runs on the process's arguments and returns the exit
// status, 0 when every extract was made (or no name was given), 1 when a
// file could not be read or written, 2 when the command line cannot be
// used (then nothing is read or written but a list of names).
int RunExtraction(int argc, const char* const argv[]);

// The sources of a command line, argument by argument. An argument that is
// nothing but the switch (what ApplySwitch would leave empty) turns comments
// on for every source; an argument of blanks alone names nothing; every
// other argument is one name, taken whole. With comments on, the names are
// trimmed and upper-cased as ApplySwitch does.
struct SourceList {
  std::vector<Text> names;
  Position comment_switch = 0;  // where "/C" stood in its argument; 0: none
};

SourceList ListSources(const std::vector<Text>& arguments);

// Finds the comments switch "/C" (either case) in SourceName and sets
// Scan.CommentSwitch: it stands at the start of a word, and the rest of
// that word holds no folder separator, so that paths such as
// /home/me/code/x.bas are left alone. When found it is cut out and the name
// is trimmed and upper-cased; otherwise SourceName is left exactly as it was.
void ApplySwitch(RunState& state);

// Sets ExtractName from SourceName, adding ".BAS" to a source
// name without an extension. Only the file-name part, after the last "/" or
// "\", is looked at for the period.
void DeriveNames(RunState& state);

// Opens the source and creates the extract from the names in state, runs
// the line loop and reports the outcome. The extract is refused when it is
// a source of the run or an extract the run has written already; once
// made, it is added to those. Returns the exit status.
int ExtractSource(RunState& state, CollectionState& run);

}  // namespace quorvane

#endif  // QUORVANE_APP_DRIVER_H_
