#include "source/source_reader.h"

#include <algorithm>
#include <cerrno>
#include <bit>
#include <cstring>

#include "host/files.h"
#include "host/kernel_choice.h"
#include "host/write_all.h"
#include "text/block_masks.h"
#include "text/lone_lf.h"

namespace quorvane {

namespace {

constexpr std::size_t kChunkSize = 128 * 1024;
constexpr char kEndOfData = 26;
// What a source that cannot seek may hold in memory while its line ends
// are learnt; beyond it the bytes go to a spill file.
constexpr std::size_t kMostBytesKept = 1024 * 1024;

constexpr std::size_t kBufferAlignment = 64;  // as ReadBuffer aligns it

std::size_t AlignUp(std::size_t offset) {
  return (offset + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment;
}

// Makes the buffer hold at least size bytes and keeps the bytes fetched.
// It doubles at least, so that a long line is moved a bounded number of
// times in all. The buffer reaches kBlockReadSize bytes past its capacity,
// never read into: that is what makes ReadableEnd hold.
void Reserve(SourceStream& source, std::size_t size) {
  if (source.capacity >= size) return;
  const std::size_t capacity = std::max(size, 2 * source.capacity);
  source.buffer.Resize(capacity + kBlockReadSize, source.end);
  source.capacity = capacity;
}

// Counts the lone LFs of the kept bytes from into on, when counting.
void CountFetched(SourceStream& source, const char* into, std::size_t kept) {
  if (!source.counting_lfs || kept == 0) return;
  source.lone_lf_count += CountLoneLfs(source.classifier, into, kept, source.last_fetched);
  source.last_fetched = into[kept - 1];
}

// Reads up to a chunk into the buffer at source.end and keeps only the bytes
// before a byte 26. Returns the number of bytes taken from the file.
std::size_t FetchChunk(SourceStream& source) {
  Reserve(source, source.end + kChunkSize);
  source.masked_from = source.masked_to = 0;  // the blocks are classified anew
  char* const into = source.buffer.get() + source.end;
  std::size_t got = 0;
  if (const int error = ReadBytes(source.handle, into, kChunkSize, got)) source.error = error;
  std::size_t kept = got;
  if (const void* stop = std::memchr(into, kEndOfData, got)) {
    kept = static_cast<std::size_t>(static_cast<const char*>(stop) - into);
  }
  if (got == 0 || kept < got) source.data_ended = true;
  CountFetched(source, into, kept);
  source.end += kept;
  // The classifier reads on past the data; the bytes it reads there are set.
  std::memset(source.buffer.get() + source.end, 0, kBlockReadSize);
  return got;
}

bool HoldsCr(const SourceStream& source, std::size_t from) {
  return std::memchr(source.buffer.get() + from, '\r', source.end - from) != nullptr;
}

// Moves the fetched bytes and the rest of the data of a source that cannot
// seek into a spill file, and reads on from its start. The rest goes too,
// a CR or not, so that the reader goes on from one file; has_cr is set
// when a CR is among it. Returns false, leaving the bytes where they are,
// when no spill file can be made.
bool SpillTheRest(SourceStream& source, bool& has_cr) {
  if (source.spill.Create(source.spill_tried) != 0) return false;
  const int spill = source.spill.handle();
  for (;;) {
    if (const int error = WriteAll(spill, std::string_view(source.buffer.get(), source.end))) {
      source.error = error;
      source.keep_failure = KeepFailure::kSpillFileFailed;
      break;
    }
    source.end = 0;
    if (source.data_ended) break;
    FetchChunk(source);
    has_cr = has_cr || HoldsCr(source, 0);
  }
  source.end = 0;
  source.handle = spill;
  source.data_ended = source.error != 0;
  if (source.data_ended) return true;
  if (const int error = RewindFile(spill)) {
    source.error = error;
    source.keep_failure = KeepFailure::kSpillFileFailed;
    source.data_ended = true;
  }
  return true;
}

// Puts the bytes of a source that cannot seek in a spill file once they
// are too many to keep in memory, or, when no spill file can be made,
// keeps them in memory up to a bound and fails the source beyond it.
// Returns true when the rest of the source went to the spill file or the
// source failed: its line ends are then learnt.
bool KeepTheBytes(SourceStream& source, bool& has_cr) {
  if (source.end < kMostBytesKept) return false;
  if (source.spill_tried.empty()) {
    if (SpillTheRest(source, has_cr)) return true;
    // Room for all the bytes that may be kept and one more fetch, at once,
    // so that the buffer never grows past the bound.
    Reserve(source, kMostBytesWithoutSpillFile + kChunkSize);
  }
  if (source.end <= kMostBytesWithoutSpillFile) return false;
  source.error = EFBIG;
  source.keep_failure = KeepFailure::kNoSpillFile;
  source.data_ended = true;
  source.end = 0;
  return true;
}

// Looks for a CR before the end of the data to tell DOS line ends from
// Unix ones. A DOS source shows one in its first line; only a source
// without any CR is read to its end. A seekable source is then read again
// from the start; the bytes of one that cannot seek are kept instead (see
// KeepTheBytes).
void LearnLineEnds(SourceStream& source) {
  source.line_ends_known = true;
  const bool seekable = IsSeekable(source.handle);
  std::size_t scanned = 0;
  bool has_cr = false;
  while (!has_cr && !source.data_ended) {
    if (seekable) source.end = 0;
    if (!seekable && KeepTheBytes(source, has_cr)) break;
    const std::size_t from = source.end;
    scanned += FetchChunk(source);
    has_cr = HoldsCr(source, from);
  }
  source.line_end = has_cr ? '\r' : '\n';
  if (seekable && source.error == 0) {
    source.end = 0;
    source.error = SeekBack(source.handle, scanned);
    source.data_ended = source.error != 0;
  }
  // From here on every byte is fetched once; those kept so far are counted now.
  source.counting_lfs = has_cr;
  CountFetched(source, source.buffer.get(), source.end);
}

// Makes sure at least one unconsumed byte is in the buffer, fetching more
// when all are consumed. Returns false at the end of the data.
bool Refill(SourceStream& source) {
  if (source.next < source.end) return true;
  source.next = 0;
  source.end = 0;
  while (!source.data_ended && source.end == 0) FetchChunk(source);
  return source.end > 0;
}

// Makes the next byte of data available, swallowing the LF of a CR LF.
bool HasData(SourceStream& source) {
  if (!source.line_ends_known) LearnLineEnds(source);
  for (;;) {
    if (!Refill(source)) return false;
    if (!source.swallow_lf) return true;
    source.swallow_lf = false;
    if (source.buffer[source.next] == '\n') ++source.next;
  }
}

// Fetches more bytes behind the unconsumed ones, the start of a line that
// the buffer does not hold to its end. They are first moved to the front
// when fewer than the consumed bytes before them, so that each byte is
// moved a bounded number of times, and placed so that the chunk is read to
// an aligned offset. Returns false at the end of the data.
bool FetchMore(SourceStream& source) {
  if (source.data_ended) return false;
  const std::size_t kept = source.end - source.next;
  if (kept <= source.next) {
    const std::size_t first = AlignUp(kept) - kept;
    std::memmove(source.buffer.get() + first, source.buffer.get() + source.next, kept);
    source.next = first;
    source.end = first + kept;
  }
  const std::size_t before = source.end;
  FetchChunk(source);
  return source.end > before;
}

// Mostly the next byte is in the buffer already and is line data, and only
// then is HasData asked. The line ends are known by the time any byte is.
bool HasBufferedData(const SourceStream& source) {
  return source.next < source.end && !source.swallow_lf;
}

// Consumes the LF of a CR LF at once when it is in the buffer already, and
// leaves it to HasData otherwise.
void SwallowLf(SourceStream& source) {
  if (source.next == source.end) {
    source.swallow_lf = true;
  } else if (source.buffer[source.next] == '\n') {
    ++source.next;
  }
}

// Classifies a batch of blocks, from the block before block on, so that a
// line that starts near the end of one batch finds both its blocks in the
// next. The bits past the data are cleared: the bytes there are zeros or
// left from earlier data.
void ClassifyBatch(SourceStream& source, std::size_t block) {
  const std::size_t from = block >= kBlockSize ? block - kBlockSize : 0;
  const std::size_t count =
      std::min(kMaskedBlocks, (source.end - from + kBlockSize - 1) / kBlockSize);
  ClassifyBlocks(source.classifier, source.buffer.get() + from, count, source.line_end,
                 source.pattern, source.block_masks.get());
  source.masked_from = from;
  source.masked_to = from + count * kBlockSize;
  if (source.masked_to > source.end) {
    BlockMasks& last = source.block_masks[count - 1];
    const std::uint64_t data = LowBits(source.end - (source.masked_to - kBlockSize));
    last.line_end &= data;
    last.bytes[0] &= data;
    last.bytes[1] &= data;
    last.word &= data;
    last.before_line_end &= data;
    last.any &= data;
  }
}

// Makes sure the aligned block at offset block, in the data, is among the
// blocks classified.
void EnsureClassified(SourceStream& source, std::size_t block) {
  if (block < source.masked_from || block >= source.masked_to) ClassifyBatch(source, block);
}

// Consumes the bytes through a line end at offset last: after it the next
// line starts, but for the LF of a CR LF.
void ConsumeThrough(SourceStream& source, std::size_t last) {
  source.next = last + 1;
  if (source.line_end == '\r') SwallowLf(source);
}

}  // namespace

SourceStream SourceOf(int handle, const BytePattern& pattern) {
  SourceStream source;
  source.handle = handle;
  source.pattern = pattern;
  source.classifier = ChosenBlockClassifier();
  source.block_masks = std::make_unique<BlockMasks[]>(kMaskedBlocks);
  return source;
}

std::size_t LoneLfCount(const SourceStream& source) {
  return source.lone_lf_count;
}

bool AtEndOfSource(SourceStream& source) {
  return !HasBufferedData(source) && !HasData(source);
}

MarkedLines BeginMarkedLines(SourceStream& source) {
  MarkedLines walk;
  if (!HasBufferedData(source)) return walk;
  EnsureClassified(source, source.next / kBlockSize * kBlockSize);
  walk.bytes = source.buffer.get();
  walk.masks = source.block_masks.get();
  walk.from = source.masked_from;
  // Only whole blocks before the last byte of data: the byte after any
  // line end among them is in the buffer, an LF to swallow or not.
  walk.to = std::min(source.masked_to, (source.end - 1) / kBlockSize * kBlockSize);
  walk.next = source.next;
  walk.swallow_lf = source.line_end == '\r';
  return walk;
}

void EndMarkedLines(SourceStream& source, const MarkedLines& walk) {
  if (walk.to != 0) source.next = walk.next;
}

std::string_view ReadPhysicalLine(SourceStream& source) {
  if (!HasBufferedData(source) && !HasData(source)) return {};
  std::size_t searched = 0;  // bytes of the line known to hold no line end
  for (;;) {
    const char* const line = source.buffer.get() + source.next;
    const std::size_t available = source.end - source.next;
    const void* const stop =
        std::memchr(line + searched, source.line_end, available - searched);
    if (stop != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(stop) - line);
      ConsumeThrough(source, source.next + length);
      return {line, length};
    }
    searched = available;
    if (!FetchMore(source)) break;
  }
  // The data ends inside the line, which ends with it.
  const char* const line = source.buffer.get() + source.next;
  const std::size_t length = source.end - source.next;
  source.next = source.end;
  return {line, length};
}

}  // namespace quorvane
