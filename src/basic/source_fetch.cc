#include "basic/source_fetch.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/lone_lf.h"

namespace quorvane {

namespace {

constexpr char kEndOfData = 26;

bool IsBlankOrEnd(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == kEndOfData;
}

bool AllBlank(const char* bytes, std::size_t count) {
  return std::all_of(bytes, bytes + count, IsBlankOrEnd);
}

// Reads on past a byte 26 until a byte other than blanks, line ends and
// bytes 26 is seen or the file ends, and returns the bytes read. A failed
// read only ends the look: the data before the byte 26 was read.
std::size_t LookPastEnd(SourceStream& source) {
  std::array<char, 16 * 1024> scratch;
  std::size_t taken = 0;
  for (;;) {
    std::size_t got = 0;
    if (source.Input.Read(scratch.data(), scratch.size(), got) != 0 || got == 0) return taken;
    taken += got;
    if (!AllBlank(scratch.data(), got)) {
      source.DataAfterByte26 = true;
      return taken;
    }
  }
}

void KeepTail(SourceStream& source, const char* kept_bytes, std::size_t kept) {
  if (kept >= 2) {
    source.Tail[0] = kept_bytes[kept - 2];
  } else if (kept == 1) {
    source.Tail[0] = source.Tail[1];
  } else {
    return;
  }
  source.Tail[1] = kept_bytes[kept - 1];
}

}  // namespace

// It doubles at least, so that a long line is moved a bounded number of
// times in all. The buffer reaches kBlockReadSize bytes past its capacity,
// never read into: that is what makes ReadableEnd hold.
void Reserve(SourceStream& source, std::size_t size) {
  if (source.Capacity >= size) return;
  const std::size_t capacity = std::max(size, 2 * source.Capacity);
  source.Buffer.Resize(capacity + kBlockReadSize, source.End);
  source.Capacity = capacity;
}

void CountFetched(SourceStream& source, const char* into, std::size_t kept) {
  if (!source.CountingLfs || kept == 0) return;
  source.LoneLfCount += CountLoneLfs(source.Classifier, into, kept, source.LastFetched);
  source.LastFetched = into[kept - 1];
}

std::size_t FetchChunk(SourceStream& source) {
  Reserve(source, source.End + kChunkSize);
  source.MaskedFrom = source.MaskedTo = 0;  // the blocks are classified anew
  char* const into = source.Buffer.get() + source.End;
  std::size_t got = 0;
  if (const int error = source.Input.Read(into, kChunkSize, got)) source.Error = error;
  std::size_t kept = got;
  const void* const stop = source.EndsAtByte26 ? std::memchr(into, kEndOfData, got) : nullptr;
  if (stop != nullptr) {
    kept = static_cast<std::size_t>(static_cast<const char*>(stop) - into);
    // Looked past once: a source read again from its start ends alike.
    if (!source.EndedAtByte26) {
      source.EndedAtByte26 = true;
      if (!AllBlank(into + kept, got - kept)) {
        source.DataAfterByte26 = true;
      } else {
        got += LookPastEnd(source);
      }
    }
  }
  source.Taken += got;
  if (source.Guessing && std::memchr(into, '\r', kept) != nullptr) {
    // The lines read so far had other line ends: the data ends here, and
    // the reader reads it again.
    source.Guessing = false;
    source.GuessedWrong = true;
    source.DataEnded = true;
    kept = 0;
  }
  if (got == 0 || kept < got) source.DataEnded = true;
  KeepTail(source, into, kept);
  CountFetched(source, into, kept);
  source.End += kept;
  // The classifier reads on past the data; the bytes it reads there are set.
  std::memset(source.Buffer.get() + source.End, 0, kBlockReadSize);
  return got;
}

}  // namespace quorvane
