#include "host/small_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane {

int ReadWholeFile(const Text& path, Text& bytes) {
  bytes.clear();
  const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  struct stat status;
  int error = fstat(handle, &status) != 0 ? errno : 0;
  if (error == 0 && S_ISDIR(status.st_mode)) error = EISDIR;
  char chunk[65536];
  while (error == 0) {
    const ssize_t got = read(handle, chunk, sizeof chunk);
    if (got == 0) break;
    if (got > 0) {
      bytes.append(chunk, static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  close(handle);
  return error;
}

bool IsReadableFile(const Text& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
         access(path.c_str(), R_OK) == 0;
}

}  // namespace quorvane
