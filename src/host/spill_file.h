// An unnamed temporary file, for bytes of a source that cannot seek which
// are too many to keep in memory. It has no name, so nothing is left
// behind however the process ends.
#ifndef QUORVANE_HOST_SPILL_FILE_H_
#define QUORVANE_HOST_SPILL_FILE_H_

#include <vector>

#include "text/text.h"

namespace quorvane {

// A folder a spill file was tried in, and the system's error code there
// (0 where it was made).
struct SpillAttempt {
  Text Folder;
  int Error = 0;
};

// The file, open for reading and writing while the object lives.
class SpillFile {
 public:
  SpillFile() = default;
  ~SpillFile();
  SpillFile(SpillFile&& other) noexcept;
  SpillFile& operator=(SpillFile&& other) noexcept;

  // Creates the file in the folder TMPDIR names, else, or when it cannot
  // be made there, in /tmp. Returns 0, or the system's error code; tried
  // then holds each folder tried, in order, with its error.
  int Create(std::vector<SpillAttempt>& tried);
  int handle() const { return Handle_; }

 private:
  int Handle_ = -1;
};

// Moves the file position to the start.
int RewindFile(int handle);

}  // namespace quorvane

#endif  // QUORVANE_HOST_SPILL_FILE_H_
