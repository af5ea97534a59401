// One source's extraction: the source opened, the extract opened once it
// is known not to be a file the run must leave alone, the line loop, and
// the progress and completion lines around it.
#ifndef QUORVANE_EXTRACT_EXTRACT_SOURCE_H_
#define QUORVANE_EXTRACT_EXTRACT_SOURCE_H_

#include <cstddef>

#include "extract/run_state.h"
#include "text/text.h"

namespace quorvane {

// Opens the source and creates the extract from the names in state, runs
// the line loop and reports the outcome. The extract is refused when it is
// a source of the run or an extract the run has written already; once
// made, it is added to those. Returns the exit status.
int ExtractSource(RunState& state, CollectionState& run);

// "1 source", "2 sources": a count with its noun, for messages.
Text Counted(std::size_t count, const char* one, const char* several);

}  // namespace quorvane

#endif  // QUORVANE_EXTRACT_EXTRACT_SOURCE_H_
