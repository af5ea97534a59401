// The words for a source that failed while it was read, for one whose
// line ends are mixed, and for one whose data a byte 26 ended early.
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

// Warns, when a byte 26 ended the data of the DOS reading and more than
// blanks, line ends and bytes 26 followed it, that those bytes were not
// read, naming the line the byte 26 stood on (lines_read: the physical
// lines read). A file that merely ends in Ctrl-Z, as DOS saved them, is
// no news.
void WarnOfDataLeftUnread(const SourceStream& source, std::int64_t lines_read, const Text& name);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SOURCE_FAILURE_H_
