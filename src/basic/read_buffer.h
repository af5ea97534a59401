// The reader's buffer: its bytes start on a cache-line boundary, and it
// grows through realloc, which for a long line moves the pages rather
// than copying them, so that the buffer holds about the line's size in
// memory however it grew (the pages past the bytes read are never touched).
#ifndef QUORVANE_BASIC_READ_BUFFER_H_
#define QUORVANE_BASIC_READ_BUFFER_H_

#include <cstddef>

namespace quorvane {

class ReadBuffer {
 public:
  ReadBuffer() = default;
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;
  ReadBuffer(ReadBuffer&& other) noexcept;
  ReadBuffer& operator=(ReadBuffer&& other) noexcept;
  ~ReadBuffer();

  char* get() const { return Bytes_; }
  char& operator[](std::size_t at) const { return Bytes_[at]; }

  // Makes the buffer size bytes long, keeping its first kept bytes.
  void Resize(std::size_t size, std::size_t kept);

 private:
  char* Block_ = nullptr;  // as allocated
  char* Bytes_ = nullptr;  // the first aligned byte of it
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_READ_BUFFER_H_
