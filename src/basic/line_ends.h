// Learning a source's line ends before its first line is read: CR (DOS)
// or LF (Unix), and where the bytes of a source that cannot seek are kept
// while a source without a CR is read to its end to tell.
#ifndef QUORVANE_BASIC_LINE_ENDS_H_
#define QUORVANE_BASIC_LINE_ENDS_H_

#include "basic/source_reader.h"

namespace quorvane {

// Looks for a CR before the end of the data to tell DOS line ends from
// Unix ones, and sets source.LineEnd. A DOS source shows one in its first
// line; only a source without any CR is read to its end. The bytes of the
// first chunk fetched stay in the buffer when the CR is among them; else a
// seekable source is read again from the start, and the bytes of one that
// cannot seek are kept instead, in memory or in a spill file. Where the
// reader may guess (SourceStream::MayGuessLineEnds), a seekable source
// with no CR in its first chunk is read on with Unix line ends.
void LearnLineEnds(SourceStream& source);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_LINE_ENDS_H_
