#include "source/source_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "host/files.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

constexpr std::size_t kChunkSize = 128 * 1024;
constexpr char kEndOfData = 26;
// What a source that cannot seek may hold in memory while its line ends
// are learnt; beyond it the bytes go to a spill file.
constexpr std::size_t kMostBytesKept = 1024 * 1024;

// Chunks are read to a cache-line boundary: the system copies into a
// buffer several times slower on some machines when it is not aligned so.
constexpr std::size_t kBufferAlignment = 64;

std::size_t AlignUp(std::size_t offset) {
  return (offset + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment;
}

// Makes the buffer hold at least size bytes and keeps the bytes fetched.
// It doubles at least, so that a long line is copied a bounded number of
// times in all.
void Reserve(SourceStream& source, std::size_t size) {
  if (source.capacity >= size) return;
  const std::size_t capacity = std::max(size, 2 * source.capacity);
  std::unique_ptr<char[], AlignedBufferDelete> buffer(
      new (std::align_val_t{kBufferAlignment}) char[capacity]);
  if (source.end != 0) std::memcpy(buffer.get(), source.buffer.get(), source.end);
  source.buffer = std::move(buffer);
  source.capacity = capacity;
}

// The LF bytes among count bytes that follow no CR; before is the byte in
// front of the first. It counts in byte-wide sums of at most 255 steps,
// which the compiler turns into vector instructions; a count into a wide
// integer ran at a third of the speed.
std::size_t CountLoneLfs(const char* bytes, std::size_t count, char before) {
  if (count == 0) return 0;
  std::size_t total = bytes[0] == '\n' && before != '\r';
  for (std::size_t from = 1; from < count; from += 255) {
    const std::size_t to = std::min(count, from + 255);
    unsigned char block = 0;
    for (std::size_t i = from; i < to; ++i) block += (bytes[i] == '\n') & (bytes[i - 1] != '\r');
    total += block;
  }
  return total;
}

// Counts the lone LFs of the kept bytes from into on, when counting.
void CountFetched(SourceStream& source, const char* into, std::size_t kept) {
  if (!source.counting_lfs || kept == 0) return;
  source.lone_lf_count += CountLoneLfs(into, kept, source.last_fetched);
  source.last_fetched = into[kept - 1];
}

// Reads up to a chunk into the buffer at source.end and keeps only the bytes
// before a byte 26. Returns the number of bytes taken from the file.
std::size_t FetchChunk(SourceStream& source) {
  Reserve(source, source.end + kChunkSize);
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
  if (source.spill.Create() != 0) return false;
  const int spill = source.spill.handle();
  for (;;) {
    if (const int error = WriteAll(spill, std::string_view(source.buffer.get(), source.end))) {
      source.error = error;
      break;
    }
    source.end = 0;
    if (source.data_ended) break;
    FetchChunk(source);
    has_cr = has_cr || HoldsCr(source, 0);
  }
  source.end = 0;
  source.handle = spill;
  source.data_ended = false;
  if (const int error = RewindFile(spill)) {
    source.error = error;
    source.data_ended = true;
  }
  return true;
}

// Looks for a CR before the end of the data to tell DOS line ends from
// Unix ones. A DOS source shows one in its first line; only a source
// without any CR is read to its end. A seekable source is then read again
// from the start; the bytes of one that cannot seek are kept instead, in
// memory up to a bound and in a spill file beyond it.
void LearnLineEnds(SourceStream& source) {
  source.line_ends_known = true;
  const bool seekable = IsSeekable(source.handle);
  std::size_t scanned = 0;
  bool has_cr = false;
  while (!has_cr && !source.data_ended) {
    if (seekable) source.end = 0;
    if (!seekable && source.end >= kMostBytesKept && SpillTheRest(source, has_cr)) break;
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

}  // namespace

void AlignedBufferDelete::operator()(char* bytes) const {
  ::operator delete[](bytes, std::align_val_t{kBufferAlignment});
}

SourceStream SourceOf(int handle) {
  SourceStream source;
  source.handle = handle;
  return source;
}

std::size_t LoneLfCount(const SourceStream& source) {
  return source.lone_lf_count;
}

bool AtEndOfSource(SourceStream& source) {
  return !HasBufferedData(source) && !HasData(source);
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
      source.next += length + 1;
      if (source.line_end == '\r') SwallowLf(source);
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
