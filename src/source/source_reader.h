// The source as a stream of physical lines.
//
// A CR ends a line and an LF right after it is swallowed; any other byte,
// a lone LF, NUL and tab included, is line data. Byte 26 ends the data:
// nothing after it is ever read. A source with no CR before its end of
// data was saved with Unix line ends, and its lines end with LF instead.
//
// The source is read through a large buffer; the end test and the line
// reader share it, so they may be called in any order. A line is handed
// out where it stands in the buffer, so reading costs no copy; the buffer
// grows only for a line longer than itself.
#ifndef QUORVANE_SOURCE_SOURCE_READER_H_
#define QUORVANE_SOURCE_SOURCE_READER_H_

#include <bit>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "host/spill_file.h"
#include "text/block_masks.h"
#include "text/text.h"

namespace quorvane {

// Frees a buffer made with the alignment the reader gives its buffers.
struct AlignedBufferDelete {
  void operator()(char* bytes) const;
};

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
  int handle = -1;
  std::unique_ptr<char[], AlignedBufferDelete> buffer;
  std::size_t capacity = 0;  // bytes in the buffer
  std::size_t next = 0;      // first byte not yet consumed
  std::size_t end = 0;       // end of the bytes fetched into the buffer
  bool line_ends_known = false;
  char line_end = '\r';
  bool swallow_lf = false;  // a CR was consumed; an LF right after it goes too
  bool data_ended = false;  // byte 26, the end of the file or a failed read
  int error = 0;            // the system's code for a failed read
  // In a source with DOS line ends, the LF bytes fetched that follow no
  // CR: they are line data (see LoneLfCount). They are counted where they
  // are fetched, however the lines are then read.
  bool counting_lfs = false;
  std::size_t lone_lf_count = 0;
  char last_fetched = '\0';  // the last byte kept by the latest fetch
  // Where the bytes of a source that cannot seek went while its line ends
  // were learnt, when they were too many to keep; it is read instead.
  SpillFile spill;
  // The folders it was tried in, and why the bytes could not be kept when
  // they could not (error is then set too).
  std::vector<SpillAttempt> spill_tried;
  KeepFailure keep_failure = KeepFailure::kNone;

  // The fast layer: the path that classifies blocks, and the masks of the
  // blocks classified last, those from offset masked_from to masked_to.
  BlockClassifier classifier = BlockClassifier::kPortable;
  // (kMaskedBlocks of them, made by SourceOf: a run of many sources keeps
  // a stream for each, and only the one being read needs masks.)
  std::unique_ptr<BlockMasks[]> block_masks;
  std::size_t masked_from = 0;
  std::size_t masked_to = 0;
  // Whether ReadPastQuietLines handed out its line from a walk of
  // MarkedLines (below), and then the line's masks: such a line is shorter
  // than two blocks, and the buffer reaches far enough past the data that
  // the kBlockSize bytes from any of its bytes may be read.
  bool line_marked = false;
  LineMasks line_marks;
};

SourceStream SourceOf(int handle);

// True when no further physical line can be read: the end of the file, a
// byte 26, or a failed read (see SourceStream::error).
bool AtEndOfSource(SourceStream& source);

// The LF bytes read so far as line data in a source with DOS line ends: a
// mix of line ends that the caller may want to point out. 0 for a source
// with Unix line ends.
std::size_t LoneLfCount(const SourceStream& source);

// Consumes the quiet physical lines from the next one on, those that hold
// no quote, no apostrophe, no "REM" in any case and do not end in "_", as
// far as a walk of MarkedLines (below) reaches, and counts them into
// quiet; then reads the line after them as ReadPhysicalLine does (near the
// end of the buffer, that may be a quiet line too). Returns false at the
// end of the source.
bool ReadPastQuietLines(SourceStream& source, std::size_t& quiet, std::string_view& line);

// A walk over the lines the fast layer classified whole, for a loop that
// takes them one after another: from the next line on, it hands out each
// line that has an event, is shorter than two blocks and does not end in
// "_", and counts the quiet lines between them. It stops at the first line
// it cannot hand out so, and at the end of the blocks classified last; the
// reader then goes on from there. Nothing but the walk may use the source
// between BeginMarkedLines and EndMarkedLines.
struct MarkedLines {
  const char* bytes = nullptr;  // the buffer
  const BlockMasks* masks = nullptr;  // of the block at offset from
  std::size_t from = 0;
  std::size_t to = 0;    // the end of the blocks the walk may look at
  std::size_t next = 0;  // where the next line starts
  bool swallow_lf = false;  // the line ends are CR, and an LF after one goes too
};

MarkedLines BeginMarkedLines(SourceStream& source);

// Consumes the lines handed out and the quiet ones counted.
void EndMarkedLines(SourceStream& source, const MarkedLines& walk);

// The start of the line after the line end at offset last. The byte there
// is in the buffer: the walk looks at no line end in the last block.
inline std::size_t LineAfter(const MarkedLines& walk, std::size_t last) {
  const std::size_t next = last + 1;
  return next + (walk.swallow_lf && walk.bytes[next] == '\n');
}

// Counts the quiet lines that end at the line ends marked in ends, of the
// block at offset block, and moves start to the line after the last.
// (Inlined into the walk, which the compiler would otherwise call it from.)
[[gnu::always_inline]] inline void PassQuietLines(const MarkedLines& walk, std::size_t block,
                                                  std::uint64_t ends, std::size_t& quiet,
                                                  std::size_t& start) {
  if (ends == 0) return;
  quiet += CountMarks(ends);
  start = LineAfter(walk, block + kBlockSize - 1 - std::countl_zero(ends));
}

// The masks of the line of length bytes from offset on in the block whose
// masks are at blocks, and in the block after it (and the one after that,
// for a line of kBlockSize bytes or more).
inline void MarkLine(const BlockMasks* blocks, std::size_t offset, std::size_t length,
                     LineMasks& marks) {
  const std::uint64_t in_line = LowBits(length);
  marks.quote[0] = JoinBits(blocks[0].quote, blocks[1].quote, offset) & in_line;
  marks.apostrophe[0] = JoinBits(blocks[0].apostrophe, blocks[1].apostrophe, offset) & in_line;
  marks.rem[0] = JoinBits(blocks[0].rem, blocks[1].rem, offset) & in_line;
  if (length < kBlockSize) return;
  const std::uint64_t far_in_line = LowBits(length - kBlockSize);
  marks.quote[1] = JoinBits(blocks[1].quote, blocks[2].quote, offset) & far_in_line;
  marks.apostrophe[1] = JoinBits(blocks[1].apostrophe, blocks[2].apostrophe, offset) & far_in_line;
  marks.rem[1] = JoinBits(blocks[1].rem, blocks[2].rem, offset) & far_in_line;
}

// The next line of the walk and its masks; the kBlockSize bytes from any
// of its bytes may be read. The quiet lines before it are counted into
// quiet, also when there is none to hand out (false).
inline bool NextMarkedLine(MarkedLines& walk, std::size_t& quiet, std::string_view& line,
                           LineMasks& marks) {
  quiet = 0;
  std::size_t start = walk.next;
  std::size_t block = start / kBlockSize * kBlockSize;
  if (block + kBlockSize >= walk.to) return false;  // also when there is no walk: to is 0
  const BlockMasks* masks = walk.masks + (block - walk.from) / kBlockSize;
  std::uint64_t unread = ~LowBits(start - block);  // the bytes before are read
  std::uint64_t events = masks->events & unread;
  while (events == 0) {
    PassQuietLines(walk, block, masks->line_end & unread, quiet, start);
    block += kBlockSize;
    ++masks;
    if (block + kBlockSize >= walk.to) {
      walk.next = start;
      return false;
    }
    unread = ~std::uint64_t{0};
    events = masks->events;
  }
  // Every line end before the first event closes a quiet line.
  const std::uint64_t before_event = LowBits(static_cast<std::size_t>(std::countr_zero(events)));
  PassQuietLines(walk, block, masks->line_end & unread & before_event, quiet, start);
  walk.next = start;
  // The line of the event, from the masks of the bytes from its start on;
  // it starts in the block of the event or before, so that block and the
  // next are there.
  const std::size_t offset = start % kBlockSize;
  block = start - offset;
  const BlockMasks* const blocks = walk.masks + (block - walk.from) / kBlockSize;
  std::size_t length = 0;
  if (const std::uint64_t near = JoinBits(blocks[0].line_end, blocks[1].line_end, offset)) {
    length = static_cast<std::size_t>(std::countr_zero(near));
  } else {
    if (block + 2 * kBlockSize >= walk.to) return false;
    const std::uint64_t far = JoinBits(blocks[1].line_end, blocks[2].line_end, offset);
    if (far == 0) return false;
    length = kBlockSize + static_cast<std::size_t>(std::countr_zero(far));
  }
  if (length != 0 && walk.bytes[start + length - 1] == '_') return false;
  MarkLine(blocks, offset, length, marks);
  line = {walk.bytes + start, length};
  walk.next = LineAfter(walk, start + length);
  return true;
}

// The next physical line, without its line end, searched byte by byte
// (line_marked is false after it). The view points into the buffer and
// holds until the source is used again.
std::string_view ReadPhysicalLine(SourceStream& source);

}  // namespace quorvane

#endif  // QUORVANE_SOURCE_SOURCE_READER_H_
