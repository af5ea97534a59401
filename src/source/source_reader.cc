#include "source/source_reader.h"

#include <cstring>

#include "host/files.h"

namespace quorvane {

namespace {

constexpr std::size_t kChunkSize = 128 * 1024;
constexpr char kEndOfData = 26;

// Reads up to a chunk into the buffer at source.end and keeps only the bytes
// before a byte 26. Returns the number of bytes taken from the file.
std::size_t FetchChunk(SourceStream& source) {
  if (source.buffer.size() < source.end + kChunkSize) {
    source.buffer.resize(source.end + kChunkSize);
  }
  char* const into = source.buffer.data() + source.end;
  const ReadResult read = ReadBytes(source.handle, into, kChunkSize);
  if (read.error != 0) source.error = read.error;
  std::size_t kept = read.count;
  if (const void* stop = std::memchr(into, kEndOfData, read.count)) {
    kept = static_cast<std::size_t>(static_cast<const char*>(stop) - into);
  }
  if (read.count == 0 || kept < read.count) source.data_ended = true;
  source.end += kept;
  return read.count;
}

// Looks for a CR before the end of the data to tell DOS line ends from
// Unix ones. A DOS source shows one in its first line; only a source
// without any CR is read to its end. A seekable source is then read again
// from the start; the bytes of one that cannot seek are kept instead.
void LearnLineEnds(SourceStream& source) {
  source.line_ends_known = true;
  const bool seekable = IsSeekable(source.handle);
  std::size_t scanned = 0;
  bool has_cr = false;
  while (!has_cr && !source.data_ended) {
    if (seekable) source.end = 0;
    const std::size_t from = source.end;
    scanned += FetchChunk(source);
    has_cr = std::memchr(source.buffer.data() + from, '\r',
                         source.end - from) != nullptr;
  }
  source.line_end = has_cr ? '\r' : '\n';
  if (seekable && source.error == 0) {
    source.end = 0;
    source.error = SeekBack(source.handle, scanned);
    source.data_ended = source.error != 0;
  }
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

}  // namespace

SourceStream SourceOf(int handle) {
  SourceStream source;
  source.handle = handle;
  return source;
}

bool AtEndOfSource(SourceStream& source) { return !HasData(source); }

void ReadPhysicalLine(SourceStream& source, Text& line) {
  line.clear();
  while (HasData(source)) {
    const char* const from = source.buffer.data() + source.next;
    const std::size_t available = source.end - source.next;
    const void* stop = std::memchr(from, source.line_end, available);
    if (stop == nullptr) {
      line.append(from, available);
      source.next = source.end;
      continue;
    }
    const std::size_t length =
        static_cast<std::size_t>(static_cast<const char*>(stop) - from);
    line.append(from, length);
    source.next += length + 1;
    source.swallow_lf = source.line_end == '\r';
    return;
  }
}

}  // namespace quorvane
