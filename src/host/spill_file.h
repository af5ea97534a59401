// An unnamed temporary file, for bytes of a source that cannot seek which
// are too many to keep in memory. It has no name, so nothing is left
// behind however the process ends.
#ifndef QUORVANE_HOST_SPILL_FILE_H_
#define QUORVANE_HOST_SPILL_FILE_H_

namespace quorvane {

// The file, open for reading and writing while the object lives.
class SpillFile {
 public:
  SpillFile() = default;
  ~SpillFile();
  SpillFile(SpillFile&& other) noexcept;
  SpillFile& operator=(SpillFile&& other) noexcept;

  // Creates the file in the folder TMPDIR names, else /tmp. Returns 0, or
  // the system's error code.
  int Create();
  int handle() const { return handle_; }

 private:
  int handle_ = -1;
};

// Moves the file position to the start.
int RewindFile(int handle);

}  // namespace quorvane

#endif  // QUORVANE_HOST_SPILL_FILE_H_
