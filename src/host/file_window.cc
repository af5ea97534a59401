#include "host/file_window.h"

#include <sys/types.h>

#include "host/read_bytes.h"

namespace quorvane {

std::string_view FileWindow::At(std::size_t at) {
  if (at >= Start_ && at < Start_ + Bytes_.size())
    return std::string_view(Bytes_).substr(at - Start_);
  if (Error_ != 0) return {};
  Bytes_.resize(Chunk_);
  std::size_t got = 0;
  Error_ = ReadBytesAt(Handle_, Bytes_.data(), Chunk_, static_cast<off_t>(at), got);
  Bytes_.resize(Error_ == 0 ? got : 0);
  Start_ = at;
  return Bytes_;
}

}  // namespace quorvane
