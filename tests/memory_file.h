// An anonymous file in memory: real handles for the reader and the extract
// without a trip to the disk for each of many small runs.
#ifndef QUORVANE_TESTS_MEMORY_FILE_H_
#define QUORVANE_TESTS_MEMORY_FILE_H_

#include <string>
#include <string_view>

namespace quorvane::testing {

class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Replaces the contents and puts the position back at the start.
  void Fill(std::string_view bytes);
  std::string Contents() const;

  int handle() const { return Handle_; }
  // A second handle on the same file and position, for a user that closes it.
  int Duplicate() const;

 private:
  int Handle_;
};

}  // namespace quorvane::testing

#endif  // QUORVANE_TESTS_MEMORY_FILE_H_
