// Reading bytes from a descriptor, for the source, the older extract, the
// lists and the prompt alike.
#ifndef QUORVANE_HOST_READ_BYTES_H_
#define QUORVANE_HOST_READ_BYTES_H_

#include <sys/types.h>

#include <cstddef>

namespace quorvane {

// Reads up to count bytes from the current position, going on after an
// interruption by a signal; got is 0 at the end of the file. Returns 0, or
// the system's error code.
int ReadBytes(int handle, char* into, std::size_t count, std::size_t& got);

// ReadBytes at offset at of the file, leaving the file position alone.
int ReadBytesAt(int handle, char* into, std::size_t count, off_t at, std::size_t& got);

}  // namespace quorvane

#endif  // QUORVANE_HOST_READ_BYTES_H_
