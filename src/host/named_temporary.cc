#include "host/named_temporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "host/placed_file.h"

namespace quorvane {

Text RandomSuffix() {
  static constexpr char kCharacters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t kCount = sizeof kCharacters - 1;
  unsigned char random[6];
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    std::random_device device;  // the system's other source, should that one fail
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(device());
  }
  Text suffix;
  for (const unsigned char byte : random) suffix += kCharacters[byte % kCount];
  return suffix;
}

Text TemporaryStart(const Text& target) {
  const Text folder = FolderOf(target);
  return folder + "." + target.substr(folder.size(), kKeptNameBytes) + ".quorvane-";
}

namespace {

bool SameFileAs(int handle, const Text& name) {
  struct stat opened;
  struct stat named;
  return fstat(handle, &opened) == 0 && lstat(name.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Whether name is of the form TemporaryStart gives and a suffix of letters
// and digits (random, or a count where an older build numbered them).
bool IsTemporaryName(std::string_view name, std::string_view start) {
  if (name.size() <= start.size() || name.substr(0, start.size()) != start) return false;
  for (const char byte : name.substr(start.size())) {
    if (!((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
          (byte >= 'a' && byte <= 'z')))
      return false;
  }
  return true;
}

}  // namespace

void RemoveStaleTemporaries(const Text& target) {
  const Text start = TemporaryStart(target);
  const Text folder = FolderOf(target);
  DIR* const listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return;
  const std::string_view own_start = std::string_view(start).substr(folder.size());
  while (const dirent* entry = readdir(listing)) {
    if (!IsTemporaryName(entry->d_name, own_start)) continue;
    const Text path = folder + entry->d_name;
    const int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) continue;
    struct stat info;
    // Its lock is free only when no run holds the file open to write it.
    if (fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
        flock(handle, LOCK_EX | LOCK_NB) == 0 && SameFileAs(handle, path)) {
      unlink(path.c_str());
    }
    close(handle);
  }
  closedir(listing);
}

int CreateNamed(Replacement& file) {
  if (file.Fresh) {
    const mode_t mask = umask(0);
    umask(mask);
    file.FreshMode = 0666 & ~mask;
  }
  if (file.Options.Stamp == nullptr) RemoveStaleTemporaries(file.Target);  // a rewrite did already
  const EndingSignalsBlocked blocked;
  int handle = -1;
  Text temporary;
  const int error = TakeTemporaryName(file.Target, temporary, [&handle](const Text& name) {
    handle = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kWhileWritten);
    if (handle < 0) return errno;
    // Locked at once; a run that removed it as stale in the moment between
    // made the name another's: a new one is taken.
    if (flock(handle, LOCK_EX | LOCK_NB) != 0 || !SameFileAs(handle, name)) {
      close(handle);
      handle = -1;
      return EEXIST;
    }
    return 0;
  });
  if (error != 0) return error;
  file.Handle = handle;
  file.TemporaryLock = dup(handle);  // holds the lock once the handle is closed, until the rename
  file.Temporary = temporary;
  return 0;
}

// Signals wait until the temporary name is gone and forgotten.
int PlaceNamed(Replacement& file) {
  const EndingSignalsBlocked blocked;
  struct stat before;
  int error = fstat(file.Handle, &before) == 0 ? 0 : errno;
  if (close(file.Handle) != 0 && error == 0) error = errno;
  bool linked = false;
  if (error == 0 && file.Fresh) {
    linked = link(file.Temporary.c_str(), file.Target.c_str()) == 0;
    if (!linked && errno != EEXIST) error = errno;
  }
  if (error == 0 && !linked && rename(file.Temporary.c_str(), file.Target.c_str()) != 0)
    error = errno;
  if (linked || error != 0) unlink(file.Temporary.c_str());
  ClearPendingTemporary();
  file.Temporary.clear();
  // The lock's handle is the new file still, whatever took its name since;
  // without it, the name is stated.
  if (error == 0 && file.TemporaryLock >= 0) {
    file.Handle = file.TemporaryLock;
    if (!StatPlacedSince(file, before)) error = errno;
  } else if (error == 0 && stat(file.Target.c_str(), &file.Placed) != 0) {
    error = errno;
  }
  if (file.TemporaryLock >= 0) close(file.TemporaryLock);
  file.TemporaryLock = -1;
  file.Handle = -1;
  return error;
}

}  // namespace quorvane
