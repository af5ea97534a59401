// Bytes in memory as an open file, so that they can be read by the reader,
// which reads handles: a rewritten source is read again before it is
// written, as the source itself was read.
#ifndef QUORVANE_HOST_BYTES_FILE_H_
#define QUORVANE_HOST_BYTES_FILE_H_

#include <string_view>

namespace quorvane {

// The file, with no name, open while the object lives.
class BytesFile {
 public:
  BytesFile() = default;
  ~BytesFile();
  BytesFile(const BytesFile&) = delete;
  BytesFile& operator=(const BytesFile&) = delete;

  // Makes the file hold bytes, its position at the start. Returns 0, or the
  // system's error code.
  int Open(std::string_view bytes);
  int handle() const { return Handle_; }

 private:
  int Handle_ = -1;
};

}  // namespace quorvane

#endif  // QUORVANE_HOST_BYTES_FILE_H_
