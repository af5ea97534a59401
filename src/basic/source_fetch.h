// Fetching a source's bytes into its buffer, a chunk at a time: in the DOS
// reading only the bytes before a byte 26 are kept (what follows it is
// only looked at), and the lone LFs among them are counted
// as they come, so that every way of reading the lines sees them once.
#ifndef QUORVANE_BASIC_SOURCE_FETCH_H_
#define QUORVANE_BASIC_SOURCE_FETCH_H_

#include <cstddef>

#include "basic/source_reader.h"

namespace quorvane {

// The most bytes one fetch reads.
inline constexpr std::size_t kChunkSize = 128 * 1024;

// Makes the buffer hold at least size bytes and keeps the bytes fetched.
void Reserve(SourceStream& source, std::size_t size);

// Counts the lone LFs of the kept bytes from into on, when counting.
void CountFetched(SourceStream& source, const char* into, std::size_t kept);

// Reads up to a chunk into the buffer at source.End and keeps only the
// bytes before a byte 26 when it ends the data. Returns the number of
// bytes taken from the file, those looked at after a byte 26 included.
std::size_t FetchChunk(SourceStream& source);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SOURCE_FETCH_H_
