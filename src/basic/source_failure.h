// The words for a source that failed while it was read, and for one whose
// line ends are mixed.
#ifndef QUORVANE_BASIC_SOURCE_FAILURE_H_
#define QUORVANE_BASIC_SOURCE_FAILURE_H_

#include "basic/source_reader.h"
#include "text/text.h"

namespace quorvane {

// The message for the source called name whose error is set: "cannot read
// NAME: reason", or, when the bytes of a source that cannot seek could not
// be kept, what was tried: the folder whose spill file failed, or every
// folder where none could be made.
Text DescribeSourceFailure(const SourceStream& source, const Text& name);

// Warns, when a source with DOS line ends held LF bytes that follow no CR,
// that they were read as line data: the line numbers after such a byte
// are not those of an editor that takes it for a line end. Every mode
// warns alike, for the line numbers of each are the same.
void WarnOfMixedLineEnds(const SourceStream& source, const Text& name);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SOURCE_FAILURE_H_
