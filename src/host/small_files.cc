#include "host/small_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include "host/files.h"

namespace quorvane {

int ReadToEnd(int handle, Text& bytes) {
  char chunk[64 * 1024];
  for (;;) {
    std::size_t got = 0;
    if (const int error = ReadBytes(handle, chunk, sizeof chunk, got)) return error;
    if (got == 0) return 0;
    bytes.append(chunk, got);
  }
}

bool IsReadableFile(const Text& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
         access(path.c_str(), R_OK) == 0;
}

}  // namespace quorvane
