// Where the bytes of a reading of a source come from: an open file, read
// through its descriptor, or bytes already in memory (a source read whole
// and read again before it is rewritten, a document an editor holds), read
// in place, with no file made for them.
#ifndef QUORVANE_BASIC_SOURCE_INPUT_H_
#define QUORVANE_BASIC_SOURCE_INPUT_H_

#include <cstddef>
#include <string_view>

namespace quorvane {

class SourceInput {
 public:
  SourceInput() = default;
  explicit SourceInput(int handle) : Handle_(handle) {}
  explicit SourceInput(std::string_view bytes) : Bytes_(bytes) {}

  // Reads up to count bytes from the current position; got is 0 at the
  // end. Returns 0, or the system's error code.
  int Read(char* into, std::size_t count, std::size_t& got);

  // Whether the position can be moved back (false for pipes and terminals).
  bool Seekable() const;

  // Moves the position back by count bytes, or to the start. Return 0, or
  // the system's error code.
  int SeekBack(std::size_t count);
  int Rewind();

  // The file's descriptor, -1 for bytes in memory.
  int handle() const { return Handle_; }

 private:
  int Handle_ = -1;
  std::string_view Bytes_;
  std::size_t At_ = 0;  // in Bytes_
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_SOURCE_INPUT_H_
