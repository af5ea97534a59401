#include "basic/source_input.h"

#include <algorithm>
#include <cstring>

#include "host/files.h"
#include "host/read_bytes.h"
#include "host/spill_file.h"

namespace quorvane {

int SourceInput::Read(char* into, std::size_t count, std::size_t& got) {
  if (Handle_ >= 0) return ReadBytes(Handle_, into, count, got);
  got = std::min(count, Bytes_.size() - At_);
  if (got > 0) std::memcpy(into, Bytes_.data() + At_, got);
  At_ += got;
  return 0;
}

bool SourceInput::Seekable() const { return Handle_ < 0 || IsSeekable(Handle_); }

int SourceInput::SeekBack(std::size_t count) {
  if (Handle_ >= 0) return quorvane::SeekBack(Handle_, count);
  At_ -= std::min(count, At_);
  return 0;
}

int SourceInput::Rewind() {
  if (Handle_ >= 0) return RewindFile(Handle_);
  At_ = 0;
  return 0;
}

}  // namespace quorvane
