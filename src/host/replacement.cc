#include "host/replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/paths.h"
#include "host/signal_cleanup.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

// As many links as the system itself follows before it gives ELOOP.
constexpr int kMostLinks = 40;
// A temporary name starts with this much of the target's name, so that a
// file left behind by a process killed outright says whose it was.
constexpr std::size_t kKeptNameBytes = 200;
// Taken names are skipped: another run may be writing the same extract.
constexpr int kMostAttempts = 100;

// The whole of the symbolic link at path. A link that fills the buffer
// may have been cut off (it may have grown since lstat, and the system's
// own links give no size), so it is read again into a larger one.
int ReadLink(const Text& path, const struct stat& info, Text& link) {
  for (std::size_t room = static_cast<std::size_t>(info.st_size) + 1;; room *= 2) {
    link.assign(room, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) < room) {
      link.resize(static_cast<std::size_t>(length));
      return 0;
    }
    if (room > PATH_MAX) return ENAMETOOLONG;
  }
}

// Follows the symbolic links of path to the file they end at, which may
// not exist yet. Sets exists and, when it does, info.
int FollowLinks(const Text& path, Text& target, struct stat& info, bool& exists) {
  target = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    if (lstat(target.c_str(), &info) != 0) {
      exists = false;
      return errno == ENOENT ? 0 : errno;
    }
    exists = true;
    if (!S_ISLNK(info.st_mode)) return 0;
    Text link;
    if (const int error = ReadLink(target, info, link)) return error;
    target = !link.empty() && link.front() == '/' ? link : FolderOf(target) + link;
  }
  return ELOOP;
}

int OpenDirectly(const Text& target, Replacement& file) {
  const int handle = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  file.handle = handle;
  file.target = target;
  return 0;
}

// Gives the new file the older one's owner and permission bits. The owner
// is a courtesy the system may refuse to anyone but its superuser.
int TakeOverAttributes(int handle, const struct stat& older) {
  if (older.st_uid != geteuid() || older.st_gid != getegid()) {
    [[maybe_unused]] const int ignored = fchown(handle, older.st_uid, older.st_gid);
  }
  return fchmod(handle, older.st_mode & 07777) == 0 ? 0 : errno;
}

// Creates temporary, which must not exist, for target, and makes it the
// file a signal removes. Returns 0, or the system's error code.
int CreateExclusively(const Text& temporary, const Text& target, Replacement& file) {
  if (!FitsPending(temporary)) return ENAMETOOLONG;
  const EndingSignalsBlocked blocked;
  const int handle = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (handle < 0) return errno;
  SetPendingTemporary(temporary);
  file.handle = handle;
  file.target = target;
  file.temporary = temporary;
  return 0;
}

int CreateTemporary(const Text& target, const struct stat& older, Replacement& file) {
  const Text folder = FolderOf(target);
  const Text start = folder + "." + target.substr(folder.size(), kKeptNameBytes) + ".quorvane-";
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    const int error = CreateExclusively(start + std::to_string(attempt), target, file);
    if (error == EEXIST) continue;
    if (error != 0) return error;
    const int attributes_error = TakeOverAttributes(file.handle, older);
    if (attributes_error != 0) AbandonReplacement(file);
    return attributes_error;
  }
  return EEXIST;
}

// Whether a new file may be made in the folder of target: checked before
// anything is compared, so that an extract that cannot be replaced is
// refused at once, as one that cannot be created is.
int CheckFolderWritable(const Text& target) {
  const Text folder = FolderOf(target);
  const char* const name = folder.empty() ? "." : folder.c_str();
  return faccessat(AT_FDCWD, name, W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int CompareWithOlder(const Text& target, const struct stat& older, Replacement& file) {
  if (const int error = OpenComparison(target, file.comparison)) return error;
  file.handle = file.comparison.handle;
  file.target = target;
  file.comparing = true;
  file.older = older;
  return 0;
}

// The bytes stop matching the older file: from here on they are written,
// to a temporary file that starts with the matched bytes.
int StopComparing(Replacement& file) {
  file.handle = -1;
  file.comparing = false;
  int error = CreateTemporary(file.target, file.older, file);
  if (error == 0) error = CopyMatched(file.comparison, file.handle);
  CloseComparison(file.comparison);
  return error;
}

// The new bytes are the older file's, all of them: it stays as it is, and
// only its times say that it was made again.
int KeepOlder(Replacement& file) {
  int error = futimens(file.handle, nullptr) == 0 ? 0 : errno;
  if (close(file.handle) != 0 && error == 0) error = errno;
  file = Replacement();
  return error;
}

}  // namespace

int WriteReplacement(Replacement& file, std::string_view bytes) {
  if (file.comparing) {
    bool differs = false;
    if (const int error = CompareNext(file.comparison, bytes, differs)) return error;
    if (differs) {
      if (const int error = StopComparing(file)) return error;
    }
  }
  return WriteAll(file.handle, bytes);
}

int BeginReplacement(const Text& path, Replacement& file) {
  file = Replacement();
  Text target;
  struct stat info;
  bool exists = false;
  if (const int error = FollowLinks(path, target, info, exists)) return error;
  if (!exists) return CreateExclusively(target, target, file);
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return OpenDirectly(target, file);
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  if (const int error = CheckFolderWritable(target)) return error;
  return CompareWithOlder(target, info, file);
}

int FinishReplacement(Replacement& file) {
  if (file.handle < 0) return 0;
  if (file.comparing) {
    bool more = false;
    int error = HasMoreBytes(file.comparison, more);
    if (error == 0 && !more) return KeepOlder(file);
    if (error == 0) error = StopComparing(file);
    if (error != 0) {
      AbandonReplacement(file);
      return error;
    }
  }
  const int handle = file.handle;
  file.handle = -1;
  int error = close(handle) == 0 ? 0 : errno;
  if (file.temporary.empty()) return error;
  if (error == 0 && file.temporary == file.target) {
    // A new file is complete: a signal that comes before this still
    // removes it, and the folder is as it was.
    ClearPendingTemporary();
    file.temporary.clear();
    return 0;
  }
  // Signals wait until the name is forgotten: once renamed, the temporary
  // name is free for another run to take, and the handler must not remove
  // what that run writes there.
  const EndingSignalsBlocked blocked;
  if (error == 0 && rename(file.temporary.c_str(), file.target.c_str()) != 0) error = errno;
  if (error != 0) unlink(file.temporary.c_str());
  ClearPendingTemporary();
  file.temporary.clear();
  return error;
}

void AbandonReplacement(Replacement& file) {
  if (file.handle < 0) return;
  if (file.handle != file.comparison.handle) close(file.handle);
  CloseComparison(file.comparison);
  file.handle = -1;
  file.comparing = false;
  if (file.temporary.empty()) return;
  const EndingSignalsBlocked blocked;
  unlink(file.temporary.c_str());
  ClearPendingTemporary();
  file.temporary.clear();
}

}  // namespace quorvane
