#include "host/spill_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace quorvane {

SpillFile::~SpillFile() {
  if (handle_ >= 0) close(handle_);
}

SpillFile::SpillFile(SpillFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

SpillFile& SpillFile::operator=(SpillFile&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

int SpillFile::Create() {
  const char* folder = std::getenv("TMPDIR");
  if (folder == nullptr || *folder == '\0') folder = "/tmp";
  const int handle = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (handle < 0) return errno;
  if (handle_ >= 0) close(handle_);
  handle_ = handle;
  return 0;
}

int RewindFile(int handle) { return lseek(handle, 0, SEEK_SET) < 0 ? errno : 0; }

}  // namespace quorvane
