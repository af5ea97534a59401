#include "memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

namespace quorvane::testing {

MemoryFile::MemoryFile() : Handle_(memfd_create("quorvane-test", MFD_CLOEXEC)) {
  if (Handle_ < 0) throw std::runtime_error("memfd_create failed");
}

MemoryFile::~MemoryFile() { close(Handle_); }

void MemoryFile::Fill(std::string_view bytes) {
  if (ftruncate(Handle_, 0) != 0 ||
      pwrite(Handle_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
      lseek(Handle_, 0, SEEK_SET) != 0) {
    throw std::runtime_error("cannot fill a memory file");
  }
}

std::string MemoryFile::Contents() const {
  std::string bytes(static_cast<std::size_t>(lseek(Handle_, 0, SEEK_END)), '\0');
  if (pread(Handle_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot read a memory file");
  }
  return bytes;
}

int MemoryFile::Duplicate() const { return dup(Handle_); }

}  // namespace quorvane::testing
