// The source as a stream of physical lines.
//
// A CR ends a line and an LF right after it is swallowed; any other byte,
// a lone LF, NUL and tab included, is line data. In the DOS reading byte
// 26 ends the data: nothing after it is read as lines, only looked at for
// anything but blanks and line ends, which the caller may point out. In
// the BASIC reading it is line data too, as QB64 reads it. A source with
// no CR before its end of data was saved with Unix line ends, and its
// lines end with LF instead.
//
// The source is read through a large buffer; the end test and the line
// reader share it, so they may be called in any order. A line is handed
// out where it stands in the buffer, so reading costs no copy; the buffer
// grows only for a line longer than itself. Its bytes are fetched by
// source_fetch.h and its line ends learnt by line_ends.h, before the first
// line is read.
#ifndef QUORVANE_BASIC_SOURCE_READER_H_
#define QUORVANE_BASIC_SOURCE_READER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "basic/read_buffer.h"
#include "basic/source_input.h"
#include "host/spill_file.h"
#include "text/block_masks.h"
#include "text/text.h"

namespace quorvane {

// Why the bytes of a source that cannot seek could not be kept while its
// line ends were learnt.
enum class KeepFailure {
  kNone,
  kSpillFileFailed,  // writing or rewinding the spill file failed
  kNoSpillFile,      // none could be made, and the bytes outgrew memory
};

// The most bytes of such a source kept in memory when no spill file can be
// made.
inline constexpr std::size_t kMostBytesWithoutSpillFile = 32 * 1024 * 1024;

// Blocks classified at a time.
inline constexpr std::size_t kMaskedBlocks = 256;

struct SourceStream {
  SourceInput Input;  // a file, or bytes in memory
  ReadBuffer Buffer;
  std::size_t Capacity = 0;  // bytes in the buffer
  std::size_t Next = 0;      // first byte not yet consumed
  std::size_t End = 0;       // end of the bytes fetched into the buffer
  bool LineEndsKnown = false;
  char LineEnd = '\r';
  // Set by a reader that can read the source again from its start, and
  // drop what it made of the lines so far (an extraction into a file not
  // yet in place): a seekable source whose first chunk holds no CR is
  // then read at once with Unix line ends, rather than read to its end
  // first to look for one. Should a CR come later, GuessedWrong is set and
  // the data ends there: the reader reads the source again (ReadAgain in
  // basic/line_loop.h), its line ends then learnt first.
  bool MayGuessLineEnds = false;
  bool Guessing = false;  // the line ends were guessed, and no CR came yet
  bool GuessedWrong = false;
  std::size_t Taken = 0;   // bytes read from the input, those after a byte 26 included
  bool SwallowLf = false;  // a CR was consumed; an LF right after it goes too
  bool DataEnded = false;  // byte 26, the end of the file or a failed read
  // Whether byte 26 ends the data (the DOS reading); if so, whether one
  // did, and with more than blanks, line ends and bytes 26 after it.
  bool EndsAtByte26 = true;
  bool EndedAtByte26 = false;
  bool DataAfterByte26 = false;
  // The last two bytes of data fetched, to tell on which line byte 26 stood.
  char Tail[2] = {'\0', '\0'};
  int Error = 0;  // the system's code for a failed read
  // In a source with DOS line ends, the LF bytes fetched that follow no
  // CR: they are line data (see LoneLfCount). They are counted where they
  // are fetched, however the lines are then read.
  bool CountingLfs = false;
  std::size_t LoneLfCount = 0;
  char LastFetched = '\0';  // the last byte kept by the latest fetch
  // Where the bytes of a source that cannot seek went while its line ends
  // were learnt, when they were too many to keep; it is read instead.
  SpillFile Spill;
  // The folders it was tried in, and why the bytes could not be kept when
  // they could not (Error is then set too).
  std::vector<SpillAttempt> SpillTried;
  KeepFailure WhyNotKept = KeepFailure::kNone;

  // The fast layer: the path that classifies blocks, what it marks, and
  // the masks of the blocks classified last, those from offset MaskedFrom
  // to MaskedTo.
  BlockClassifier Classifier = BlockClassifier::kPortable;
  BytePattern Pattern = {};
  // (kMaskedBlocks of them, made by SourceOf: a run of many sources keeps
  // a stream for each, and only the one being read needs masks.)
  std::unique_ptr<BlockMasks[]> Masks;
  std::size_t MaskedFrom = 0;
  std::size_t MaskedTo = 0;
};

// A stream over the open file handle, or over bytes in memory, which must
// outlive it, whose blocks are classified for pattern (the caller's rules
// tell what they react to).
SourceStream SourceOf(int handle, const BytePattern& pattern);
SourceStream SourceOf(std::string_view bytes, const BytePattern& pattern);
SourceStream SourceOf(SourceInput input, const BytePattern& pattern);

// True when no further physical line can be read: the end of the file, a
// byte 26 in the DOS reading, or a failed read (see SourceStream::Error).
bool AtEndOfSource(SourceStream& source);

// The LF bytes read so far as line data in a source with DOS line ends: a
// mix of line ends that the caller may want to point out. 0 for a source
// with Unix line ends.
std::size_t LoneLfCount(const SourceStream& source);

// The physical line, from 1, on which the byte 26 that ended the data
// stood, when anything but blanks, line ends and bytes 26 followed it: the
// data that the DOS reading leaves unread. 0 otherwise. Asked once the
// lines are read.
std::int64_t LineOfDataLeftUnread(const SourceStream& source, std::int64_t lines_read);

// The end of the bytes of the buffer that may be read: from any byte of
// data on, a block and the two bytes after it (kBlockReadSize) lie before
// it. The classifier reads so past the data, and so may a caller that
// copies a line's bytes a block at a time.
// (Null while nothing was read: there is no buffer yet.)
inline const char* ReadableEnd(const SourceStream& source) {
  char* const buffer = source.Buffer.get();
  return buffer == nullptr ? nullptr : buffer + source.Capacity + kBlockReadSize;
}

// The blocks the reader classified last, from the next line on, for the
// walk over classified lines that the line loop makes (extract/line_walk.h):
// it takes the lines one after another in the buffer, and the reader goes
// on from where it stopped. Nothing but the walk may use the source between
// BeginMarkedLines and EndMarkedLines.
struct MarkedLines {
  const char* Bytes = nullptr;        // the buffer
  const BlockMasks* Masks = nullptr;  // of the block at offset from
  std::size_t From = 0;
  std::size_t To = 0;      // the end of the blocks the walk may look at
  std::size_t Next = 0;    // where the next line starts
  bool SwallowLf = false;  // the line ends are CR, and an LF after one goes too
};

MarkedLines BeginMarkedLines(SourceStream& source);

// Consumes the lines handed out and the quiet ones counted.
void EndMarkedLines(SourceStream& source, const MarkedLines& walk);

// The next physical line, without its line end, searched byte by byte.
// The view points into the buffer and holds until the source is used again.
std::string_view ReadPhysicalLine(SourceStream& source);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SOURCE_READER_H_
