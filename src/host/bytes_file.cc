#include "host/bytes_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "host/write_all.h"

namespace quorvane {

BytesFile::~BytesFile() {
  if (Handle_ >= 0) close(Handle_);
}

int BytesFile::Open(std::string_view bytes) {
  if (Handle_ >= 0) close(Handle_);
  Handle_ = memfd_create("quorvane", MFD_CLOEXEC);
  if (Handle_ < 0) return errno;
  if (const int error = WriteAll(Handle_, bytes)) return error;
  return lseek(Handle_, 0, SEEK_SET) == 0 ? 0 : errno;
}

}  // namespace quorvane
