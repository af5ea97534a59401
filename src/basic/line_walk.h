// The walk over classified lines: the rule that most lines of a program
// are quiet, read off the masks of their blocks. A physical line is quiet
// when it holds no quote, no apostrophe, no "REM" in any case and does not
// end in "_": it is a logical line of its own with nothing to extract, and
// is only counted. The walk hands out the lines between the quiet ones
// that it can hand out whole, with their masks, and stops at any other,
// which the line loop then reads as a physical line.
#ifndef QUORVANE_BASIC_LINE_WALK_H_
#define QUORVANE_BASIC_LINE_WALK_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "basic/markers.h"
#include "basic/source_reader.h"
#include "text/block_masks.h"

namespace quorvane {

// The masks of one line that the fast layer classified whole, bit i for
// byte i of the line: [0] for its first 64 bytes, [1] for the 64 after
// them, which only a line of 64 bytes or more has (else they are left as
// they were).
struct LineMasks {
  std::uint64_t Quote[2];
  std::uint64_t Apostrophe[2];
  std::uint64_t Rem[2];
};

// The start of the line after the line end at offset last. The byte there
// is in the buffer: the walk looks at no line end in the last block.
inline std::size_t LineAfter(const MarkedLines& walk, std::size_t last) {
  const std::size_t next = last + 1;
  return next + (walk.SwallowLf && walk.Bytes[next] == '\n');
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
  constexpr std::size_t q = kQuoteBits, a = kApostropheBits;
  marks.Quote[0] = JoinBits(blocks[0].Bytes[q], blocks[1].Bytes[q], offset) & in_line;
  marks.Apostrophe[0] = JoinBits(blocks[0].Bytes[a], blocks[1].Bytes[a], offset) & in_line;
  marks.Rem[0] = JoinBits(blocks[0].Word, blocks[1].Word, offset) & in_line;
  if (length < kBlockSize) return;
  const std::uint64_t far_in_line = LowBits(length - kBlockSize);
  marks.Quote[1] = JoinBits(blocks[1].Bytes[q], blocks[2].Bytes[q], offset) & far_in_line;
  marks.Apostrophe[1] = JoinBits(blocks[1].Bytes[a], blocks[2].Bytes[a], offset) & far_in_line;
  marks.Rem[1] = JoinBits(blocks[1].Word, blocks[2].Word, offset) & far_in_line;
}

// The next line of the walk and its masks; the kBlockSize bytes from any
// of its bytes may be read. The quiet lines before it are counted into
// quiet, also when there is none to hand out (false).
inline bool NextMarkedLine(MarkedLines& walk, std::size_t& quiet, std::string_view& line,
                           LineMasks& marks) {
  quiet = 0;
  std::size_t start = walk.Next;
  std::size_t block = start / kBlockSize * kBlockSize;
  if (block + kBlockSize >= walk.To) return false;  // also when there is no walk: to is 0
  const BlockMasks* masks = walk.Masks + (block - walk.From) / kBlockSize;
  std::uint64_t unread = ~LowBits(start - block);  // the bytes before are read
  std::uint64_t events = masks->Any & unread;
  while (events == 0) {
    PassQuietLines(walk, block, masks->LineEnd & unread, quiet, start);
    block += kBlockSize;
    ++masks;
    if (block + kBlockSize >= walk.To) {
      walk.Next = start;
      return false;
    }
    unread = ~std::uint64_t{0};
    events = masks->Any;
  }
  // Every line end before the first event closes a quiet line.
  const std::uint64_t before_event = LowBits(static_cast<std::size_t>(std::countr_zero(events)));
  PassQuietLines(walk, block, masks->LineEnd & unread & before_event, quiet, start);
  walk.Next = start;
  // The line of the event, from the masks of the bytes from its start on;
  // it starts in the block of the event or before, so that block and the
  // next are there.
  const std::size_t offset = start % kBlockSize;
  block = start - offset;
  const BlockMasks* const blocks = walk.Masks + (block - walk.From) / kBlockSize;
  std::size_t length = 0;
  if (const std::uint64_t near = JoinBits(blocks[0].LineEnd, blocks[1].LineEnd, offset)) {
    length = static_cast<std::size_t>(std::countr_zero(near));
  } else {
    if (block + 2 * kBlockSize >= walk.To) return false;
    const std::uint64_t far = JoinBits(blocks[1].LineEnd, blocks[2].LineEnd, offset);
    if (far == 0) return false;
    length = kBlockSize + static_cast<std::size_t>(std::countr_zero(far));
  }
  if (IsContinued({walk.Bytes + start, length})) return false;
  MarkLine(blocks, offset, length, marks);
  line = {walk.Bytes + start, length};
  walk.Next = LineAfter(walk, start + length);
  return true;
}

}  // namespace quorvane

#endif  // QUORVANE_BASIC_LINE_WALK_H_
