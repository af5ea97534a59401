#include "basic/source_fetch.h"

#include <algorithm>
#include <cstring>

#include "text/lone_lf.h"

namespace quorvane {

namespace {

constexpr char kEndOfData = 26;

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

}  // namespace quorvane
