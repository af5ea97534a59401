// A window on a file that is read again by offset rather than held: the
// bytes at an offset, read a chunk at a time with pread, so that a writer
// can go back over a source, or over the new bytes it wrote, in memory of
// a chunk whatever the file's size.
#ifndef QUORVANE_HOST_FILE_WINDOW_H_
#define QUORVANE_HOST_FILE_WINDOW_H_

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace quorvane {

class FileWindow {
 public:
  explicit FileWindow(int handle, std::size_t chunk = 256 * 1024)
      : Handle_(handle), Chunk_(chunk) {}

  // The bytes from offset at on, as many as the window holds (at least
  // one before the file's end); empty at the end, or on a failure
  // (Error()). They hold until the next call.
  std::string_view At(std::size_t at);

  // Calls take(piece) for the bytes from from up to end, in order.
  // Returns 0, or the system's error code (the file ended before end: EIO).
  template <typename Take>
  int Each(std::size_t from, std::size_t end, Take&& take) {
    while (from < end) {
      std::string_view piece = At(from);
      if (piece.empty()) return Error_ != 0 ? Error_ : kEnded;
      if (piece.size() > end - from) piece = piece.substr(0, end - from);
      take(piece);
      from += piece.size();
    }
    return 0;
  }

  int Error() const { return Error_; }

 private:
  static constexpr int kEnded = EIO;  // the file is shorter than it was
  int Handle_;
  std::size_t Chunk_;
  Text Bytes_;
  std::size_t Start_ = 0;  // the file's offset of Bytes_[0]
  int Error_ = 0;
};

}  // namespace quorvane

#endif  // QUORVANE_HOST_FILE_WINDOW_H_
