#include "basic/line_ends.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "basic/source_fetch.h"
#include "host/spill_file.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

// What a source that cannot seek may hold in memory while its line ends
// are learnt; beyond it the bytes go to a spill file.
constexpr std::size_t kMostBytesKept = 1024 * 1024;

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
  source.Input = SourceInput(spill);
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

}  // namespace

void LearnLineEnds(SourceStream& source) {
  source.LineEndsKnown = true;
  const bool seekable = source.Input.Seekable();
  std::size_t scanned = 0;
  bool has_cr = false;
  // Whether every byte fetched is still in the buffer: mostly the CR is in
  // the first chunk, which is then read on from where it is.
  bool all_kept = true;
  while (!has_cr && !source.DataEnded) {
    if (seekable && source.MayGuessLineEnds && source.End != 0) {
      // The first chunk is read on as it is, and each later one is looked
      // at for a CR as it is fetched.
      source.Guessing = true;
      break;
    }
    if (seekable && source.End != 0) {
      source.End = 0;
      all_kept = false;
    }
    if (!seekable && KeepTheBytes(source, has_cr)) break;
    const std::size_t from = source.End;
    scanned += FetchChunk(source);
    has_cr = HoldsCr(source, from);
  }
  source.LineEnd = has_cr ? '\r' : '\n';
  if (seekable && !all_kept && source.Error == 0) {
    source.End = 0;
    source.Error = source.Input.SeekBack(scanned);
    source.DataEnded = source.Error != 0;
  }
  // From here on every byte is fetched once; those kept so far are counted now.
  source.CountingLfs = has_cr;
  CountFetched(source, source.Buffer.get(), source.End);
}

}  // namespace quorvane
