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
  if (source.Capacity >= size) return;
  const std::size_t capacity = std::max(size, 2 * source.Capacity);
  source.Buffer.Resize(capacity + kBlockReadSize, source.End);
  source.Capacity = capacity;
}

// Counts the lone LFs of the kept bytes from into on, when counting.
void CountFetched(SourceStream& source, const char* into, std::size_t kept) {
  if (!source.CountingLfs || kept == 0) return;
  source.LoneLfCount += CountLoneLfs(source.Classifier, into, kept, source.LastFetched);
  source.LastFetched = into[kept - 1];
}

// Reads up to a chunk into the buffer at source.End and keeps only the bytes
// before a byte 26. Returns the number of bytes taken from the file.
std::size_t FetchChunk(SourceStream& source) {
  Reserve(source, source.End + kChunkSize);
  source.MaskedFrom = source.MaskedTo = 0;  // the blocks are classified anew
  char* const into = source.Buffer.get() + source.End;
  std::size_t got = 0;
  if (const int error = ReadBytes(source.Handle, into, kChunkSize, got)) source.Error = error;
  std::size_t kept = got;
  if (const void* stop = std::memchr(into, kEndOfData, got)) {
    kept = static_cast<std::size_t>(static_cast<const char*>(stop) - into);
  }
  if (got == 0 || kept < got) source.DataEnded = true;
  CountFetched(source, into, kept);
  source.End += kept;
  // The classifier reads on past the data; the bytes it reads there are set.
  std::memset(source.Buffer.get() + source.End, 0, kBlockReadSize);
  return got;
}

bool HoldsCr(const SourceStream& source, std::size_t from) {
  return std::memchr(source.Buffer.get() + from, '\r', source.End - from) != nullptr;
}

// Moves the fetched bytes and the rest of the data of a source that cannot
// seek into a spill file, and reads on from its start. The rest goes too,
// a CR or not, so that the reader goes on from one file; has_cr is set
// when a CR is among it. Returns false, leaving the bytes where they are,
// when no spill file can be made.
bool SpillTheRest(SourceStream& source, bool& has_cr) {
  if (source.Spill.Create(source.SpillTried) != 0) return false;
  const int spill = source.Spill.handle();
  for (;;) {
    if (const int error = WriteAll(spill, std::string_view(source.Buffer.get(), source.End))) {
      source.Error = error;
      source.WhyNotKept = KeepFailure::kSpillFileFailed;
      break;
    }
    source.End = 0;
    if (source.DataEnded) break;
    FetchChunk(source);
    has_cr = has_cr || HoldsCr(source, 0);
  }
  source.End = 0;
  source.Handle = spill;
  source.DataEnded = source.Error != 0;
  if (source.DataEnded) return true;
  if (const int error = RewindFile(spill)) {
    source.Error = error;
    source.WhyNotKept = KeepFailure::kSpillFileFailed;
    source.DataEnded = true;
  }
  return true;
}

// Puts the bytes of a source that cannot seek in a spill file once they
// are too many to keep in memory, or, when no spill file can be made,
// keeps them in memory up to a bound and fails the source beyond it.
// Returns true when the rest of the source went to the spill file or the
// source failed: its line ends are then learnt.
bool KeepTheBytes(SourceStream& source, bool& has_cr) {
  if (source.End < kMostBytesKept) return false;
  if (source.SpillTried.empty()) {
    if (SpillTheRest(source, has_cr)) return true;
    // Room for all the bytes that may be kept and one more fetch, at once,
    // so that the buffer never grows past the bound.
    Reserve(source, kMostBytesWithoutSpillFile + kChunkSize);
  }
  if (source.End <= kMostBytesWithoutSpillFile) return false;
  source.Error = EFBIG;
  source.WhyNotKept = KeepFailure::kNoSpillFile;
  source.DataEnded = true;
  source.End = 0;
  return true;
}

// Looks for a CR before the end of the data to tell DOS line ends from
// Unix ones. A DOS source shows one in its first line; only a source
// without any CR is read to its end. A seekable source is then read again
// from the start; the bytes of one that cannot seek are kept instead (see
// KeepTheBytes).
void LearnLineEnds(SourceStream& source) {
  source.LineEndsKnown = true;
  const bool seekable = IsSeekable(source.Handle);
  std::size_t scanned = 0;
  bool has_cr = false;
  while (!has_cr && !source.DataEnded) {
    if (seekable) source.End = 0;
    if (!seekable && KeepTheBytes(source, has_cr)) break;
    const std::size_t from = source.End;
    scanned += FetchChunk(source);
    has_cr = HoldsCr(source, from);
  }
  source.LineEnd = has_cr ? '\r' : '\n';
  if (seekable && source.Error == 0) {
    source.End = 0;
    source.Error = SeekBack(source.Handle, scanned);
    source.DataEnded = source.Error != 0;
  }
  // From here on every byte is fetched once; those kept so far are counted now.
  source.CountingLfs = has_cr;
  CountFetched(source, source.Buffer.get(), source.End);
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
  SourceStream source;
  source.Handle = handle;
  source.Pattern = pattern;
  source.Classifier = ChosenBlockClassifier();
  source.Masks = std::make_unique<BlockMasks[]>(kMaskedBlocks);
  return source;
}

std::size_t LoneLfCount(const SourceStream& source) {
  return source.LoneLfCount;
}

bool AtEndOfSource(SourceStream& source) {
  return !HasBufferedData(source) && !HasData(source);
}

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
    const void* const stop =
        std::memchr(line + searched, source.LineEnd, available - searched);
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
