#include "host/unnamed_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/comparison.h"
#include "host/environment.h"
#include "host/named_temporary.h"
#include "host/placed_file.h"
#include "host/signal_cleanup.h"

namespace quorvane {

namespace {

// The name of the open file handle by which the system links it in.
Text HandleName(int handle) { return "/proc/self/fd/" + std::to_string(handle); }

// Links the unnamed file, named from in from_folder as linkat takes it,
// in under target, or, when it must replace what is there, under a
// temporary name renamed over target.
int LinkIn(int from_folder, const Text& from, int link_flags, Replacement& file) {
  if (file.Fresh) {
    if (linkat(from_folder, from.c_str(), AT_FDCWD, file.Target.c_str(), link_flags) == 0) return 0;
    if (errno != EEXIST) return errno;
    // Another process made a file of that name meanwhile: it is replaced.
  }
  // Signals wait until the temporary name is forgotten: once renamed, the
  // name is free for another run to take, and the handler must not remove
  // what that run writes there.
  const EndingSignalsBlocked blocked;
  // Locked before it has a name, so that no run takes the name for one
  // left by a process killed outright (see RemoveStaleTemporaries).
  flock(file.Handle, LOCK_EX | LOCK_NB);
  Text temporary;
  int error = TakeTemporaryName(file.Target, temporary, [&](const Text& name) {
    return linkat(from_folder, from.c_str(), AT_FDCWD, name.c_str(), link_flags) == 0 ? 0 : errno;
  });
  if (error != 0) return error;
  if (rename(temporary.c_str(), file.Target.c_str()) != 0) {
    error = errno;
    unlink(temporary.c_str());
  }
  ClearPendingTemporary();
  return error;
}

// Where /proc is missing the unnamed file cannot be linked in: its bytes
// go to a named temporary file, which is put in place instead.
int PlaceCopy(Replacement& file) {
  const int unnamed_handle = file.Handle;
  struct stat info;
  if (fstat(unnamed_handle, &info) != 0) {
    const int error = errno;
    close(unnamed_handle);
    return error;
  }
  Comparison unnamed;
  unnamed.Handle = unnamed_handle;
  unnamed.Matched = info.st_size;
  file.Unnamed = false;
  int error = CreateNamed(file);
  if (error == 0) error = CopyMatched(unnamed, file.Handle);
  if (error == 0) error = GiveAttributes(file);
  CloseComparison(unnamed);
  if (error == 0) return PlaceNamed(file);
  if (file.Handle != unnamed_handle) AbandonReplacement(file);
  return error;
}

}  // namespace

int OpenUnnamed(const Text& folder, bool fresh, int& handle) {
  // The tests take the way of a file system without unnamed files too.
  if (!EnvironmentValue("QUORVANE_NAMED_TEMPORARY_FILES").empty()) return EOPNOTSUPP;
  handle = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, fresh ? 0666 : kWhileWritten);
  if (handle >= 0) return 0;
  // A kernel that knows no O_TMPFILE takes it for a folder opened to write.
  return errno == EISDIR ? EOPNOTSUPP : errno;
}

// The system links an open file in by its handle alone where the process
// may (newer kernels allow it to the user who opened the file), else
// through its name in /proc.
int PlaceUnnamed(Replacement& file) {
  struct stat before;
  if (fstat(file.Handle, &before) != 0) {
    const int error = errno;
    close(file.Handle);
    return error;
  }
  int error = LinkIn(file.Handle, "", AT_EMPTY_PATH, file);
  if (error == ENOENT) error = LinkIn(AT_FDCWD, HandleName(file.Handle), AT_SYMLINK_FOLLOW, file);
  if (error == ENOENT && access("/proc/self/fd", F_OK) != 0) return PlaceCopy(file);
  if (error == 0 && !StatPlacedSince(file, before)) error = errno;
  if (close(file.Handle) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace quorvane
