#include "host/bytes_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "host/write_all.h"

namespace quorvane {

BytesFile::~BytesFile() {
  if (handle_ >= 0) close(handle_);
}

int BytesFile::Open(std::string_view bytes) {
  if (handle_ >= 0) close(handle_);
  handle_ = memfd_create("quorvane", MFD_CLOEXEC);
  if (handle_ < 0) return errno;
  if (const int error = WriteAll(handle_, bytes)) return error;
  return lseek(handle_, 0, SEEK_SET) == 0 ? 0 : errno;
}

}  // namespace quorvane
