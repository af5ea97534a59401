#include "basic/source_reader.h"

#include <algorithm>
#include <cstring>

#include "basic/line_ends.h"
#include "basic/source_fetch.h"
#include "host/kernel_choice.h"
#include "text/block_masks.h"

namespace quorvane {

namespace {

constexpr std::size_t kBufferAlignment = 64;  // as ReadBuffer aligns it

std::size_t AlignUp(std::size_t offset) {
  return (offset + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment;
}

// Makes sure at least one unconsumed byte is in the buffer, fetching more
// when all are consumed. Returns false at the end of the data.
bool Refill(SourceStream& source) {
  if (source.Next < source.End) return true;
  source.Next = 0;
  source.End = 0;
  while (!source.DataEnded && source.End == 0) FetchChunk(source);
  return source.End > 0;
}

// Makes the next byte of data available, swallowing the LF of a CR LF.
bool HasData(SourceStream& source) {
  if (!source.LineEndsKnown) LearnLineEnds(source);
  for (;;) {
    if (!Refill(source)) return false;
    if (!source.SwallowLf) return true;
    source.SwallowLf = false;
    if (source.Buffer[source.Next] == '\n') ++source.Next;
  }
}

// Fetches more bytes behind the unconsumed ones, the start of a line that
// the buffer does not hold to its end. They are first moved to the front
// when fewer than the consumed bytes before them, so that each byte is
// moved a bounded number of times, and placed so that the chunk is read to
// an aligned offset. Returns false at the end of the data.
bool FetchMore(SourceStream& source) {
  if (source.DataEnded) return false;
  const std::size_t kept = source.End - source.Next;
  if (kept <= source.Next) {
    const std::size_t first = AlignUp(kept) - kept;
    std::memmove(source.Buffer.get() + first, source.Buffer.get() + source.Next, kept);
    source.Next = first;
    source.End = first + kept;
  }
  const std::size_t before = source.End;
  FetchChunk(source);
  return source.End > before;
}

// Mostly the next byte is in the buffer already and is line data, and only
// then is HasData asked. The line ends are known by the time any byte is.
bool HasBufferedData(const SourceStream& source) {
  return source.Next < source.End && !source.SwallowLf;
}

// Consumes the LF of a CR LF at once when it is in the buffer already, and
// leaves it to HasData otherwise.
void SwallowLf(SourceStream& source) {
  if (source.Next == source.End) {
    source.SwallowLf = true;
  } else if (source.Buffer[source.Next] == '\n') {
    ++source.Next;
  }
}

// Classifies a batch of blocks, from the block before block on, so that a
// line that starts near the end of one batch finds both its blocks in the
// next. The bits past the data are cleared: the bytes there are zeros or
// left from earlier data.
void ClassifyBatch(SourceStream& source, std::size_t block) {
  const std::size_t from = block >= kBlockSize ? block - kBlockSize : 0;
  const std::size_t count =
      std::min(kMaskedBlocks, (source.End - from + kBlockSize - 1) / kBlockSize);
  ClassifyBlocks(source.Classifier, source.Buffer.get() + from, count, source.LineEnd,
                 source.Pattern, source.Masks.get());
  source.MaskedFrom = from;
  source.MaskedTo = from + count * kBlockSize;
  if (source.MaskedTo > source.End) {
    BlockMasks& last = source.Masks[count - 1];
    const std::uint64_t data = LowBits(source.End - (source.MaskedTo - kBlockSize));
    last.LineEnd &= data;
    last.Bytes[0] &= data;
    last.Bytes[1] &= data;
    last.Word &= data;
    last.BeforeLineEnd &= data;
    last.Any &= data;
  }
}

// Makes sure the aligned block at offset block, in the data, is among the
// blocks classified.
void EnsureClassified(SourceStream& source, std::size_t block) {
  if (block < source.MaskedFrom || block >= source.MaskedTo) ClassifyBatch(source, block);
}

// Consumes the bytes through a line end at offset last: after it the next
// line starts, but for the LF of a CR LF.
void ConsumeThrough(SourceStream& source, std::size_t last) {
  source.Next = last + 1;
  if (source.LineEnd == '\r') SwallowLf(source);
}

}  // namespace

SourceStream SourceOf(int handle, const BytePattern& pattern) {
  return SourceOf(SourceInput(handle), pattern);
}

SourceStream SourceOf(std::string_view bytes, const BytePattern& pattern) {
  return SourceOf(SourceInput(bytes), pattern);
}

SourceStream SourceOf(SourceInput input, const BytePattern& pattern) {
  SourceStream source;
  source.Input = input;
  source.Pattern = pattern;
  source.Classifier = ChosenBlockClassifier();
  source.Masks = std::make_unique<BlockMasks[]>(kMaskedBlocks);
  return source;
}

std::size_t LoneLfCount(const SourceStream& source) { return source.LoneLfCount; }

std::int64_t LineOfDataLeftUnread(const SourceStream& source, std::int64_t lines_read) {
  if (!source.DataAfterByte26) return 0;
  if (lines_read == 0) return 1;
  const bool after_line_end =
      source.Tail[1] == source.LineEnd ||
      (source.LineEnd == '\r' && source.Tail[1] == '\n' && source.Tail[0] == '\r');
  return lines_read + (after_line_end ? 1 : 0);
}

bool AtEndOfSource(SourceStream& source) { return !HasBufferedData(source) && !HasData(source); }

MarkedLines BeginMarkedLines(SourceStream& source) {
  MarkedLines walk;
  if (!HasBufferedData(source)) return walk;
  EnsureClassified(source, source.Next / kBlockSize * kBlockSize);
  walk.Bytes = source.Buffer.get();
  walk.Masks = source.Masks.get();
  walk.From = source.MaskedFrom;
  // Only whole blocks before the last byte of data: the byte after any
  // line end among them is in the buffer, an LF to swallow or not.
  walk.To = std::min(source.MaskedTo, (source.End - 1) / kBlockSize * kBlockSize);
  walk.Next = source.Next;
  walk.SwallowLf = source.LineEnd == '\r';
  return walk;
}

void EndMarkedLines(SourceStream& source, const MarkedLines& walk) {
  if (walk.To != 0) source.Next = walk.Next;
}

std::string_view ReadPhysicalLine(SourceStream& source) {
  if (!HasBufferedData(source) && !HasData(source)) return {};
  std::size_t searched = 0;  // bytes of the line known to hold no line end
  for (;;) {
    const char* const line = source.Buffer.get() + source.Next;
    const std::size_t available = source.End - source.Next;
    const void* const stop = std::memchr(line + searched, source.LineEnd, available - searched);
    if (stop != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(stop) - line);
      ConsumeThrough(source, source.Next + length);
      return {line, length};
    }
    searched = available;
    if (!FetchMore(source)) break;
  }
  // The data ends inside the line, which ends with it.
  const char* const line = source.Buffer.get() + source.Next;
  const std::size_t length = source.End - source.Next;
  source.Next = source.End;
  return {line, length};
}

}  // namespace quorvane
