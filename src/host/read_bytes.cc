#include "host/read_bytes.h"

#include <unistd.h>

#include <cerrno>

namespace quorvane {

namespace {

// Where ReadBytes reads: the file position rather than an offset.
constexpr off_t kFilePosition = -1;

int ReadRetried(int handle, char* into, std::size_t count, off_t at, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t read_count =
        at == kFilePosition ? read(handle, into, count) : pread(handle, into, count, at);
    if (read_count >= 0) {
      got = static_cast<std::size_t>(read_count);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

}  // namespace

int ReadBytes(int handle, char* into, std::size_t count, std::size_t& got) {
  return ReadRetried(handle, into, count, kFilePosition, got);
}

int ReadBytesAt(int handle, char* into, std::size_t count, off_t at, std::size_t& got) {
  return ReadRetried(handle, into, count, at, got);
}

}  // namespace quorvane
