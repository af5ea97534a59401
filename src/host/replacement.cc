#include "host/replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/environment.h"
#include "host/files.h"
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
// A new file is for its owner alone until it is in place, whatever the
// older file's permissions: the new bytes of a private extract are never
// readable by another user, even through a name given to them for a moment.
constexpr mode_t kWhileWritten = 0600;

// The folder of path, as the system is to be given it.
Text FolderName(const Text& path) {
  const Text folder = FolderOf(path);
  return folder.empty() ? Text(".") : folder;
}

bool IsSticky(const struct stat& folder) { return (folder.st_mode & S_ISVTX) != 0; }

// The kernel's rule for protected symbolic links (fs.protected_symlinks),
// applied whatever the setting: a link in a sticky folder that anyone may
// write is followed only by its owner, or when the folder's owner owns it
// too. Otherwise another user could lead the run to replace a file of ours.
int CheckLinkMayBeFollowed(const Text& link_path, const struct stat& link, const char*& refusal) {
  struct stat folder;
  if (stat(FolderName(link_path).c_str(), &folder) != 0) return errno;
  const bool shared = IsSticky(folder) && (folder.st_mode & S_IWOTH) != 0;
  if (shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid) {
    refusal = "another user's symbolic link in a shared folder with the sticky bit";
    return EACCES;
  }
  return 0;
}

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
int FollowLinks(const Text& path, Text& target, struct stat& info, bool& exists,
                const char*& refusal) {
  target = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    if (lstat(target.c_str(), &info) != 0) {
      exists = false;
      return errno == ENOENT ? 0 : errno;
    }
    exists = true;
    if (!S_ISLNK(info.st_mode)) return 0;
    if (const int error = CheckLinkMayBeFollowed(target, info, refusal)) return error;
    Text link;
    if (const int error = ReadLink(target, info, link)) return error;
    target = !link.empty() && link.front() == '/' ? link : FolderOf(target) + link;
  }
  return ELOOP;
}

int OpenDirectly(const Text& target, Replacement& file) {
  const int handle = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  file.Handle = handle;
  file.Target = target;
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

// The name of the open file handle by which the system links it in.
Text HandleName(int handle) { return "/proc/self/fd/" + std::to_string(handle); }

// Opens an unnamed file in folder, for its owner alone when it is to
// replace an older file; a fresh one has the permissions the umask gives,
// since no other user can reach a file without a name. It is open for
// reading too, so that its bytes can still be copied to a named file where
// the system cannot link it in. Returns 0 with the file open, an error to
// report, or EOPNOTSUPP when the file system makes no unnamed files.
int OpenUnnamed(const Text& folder, bool fresh, int& handle) {
  // The tests take the way of a file system without unnamed files too.
  if (!EnvironmentValue("QUORVANE_NAMED_TEMPORARY_FILES").empty()) return EOPNOTSUPP;
  handle = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, fresh ? 0666 : kWhileWritten);
  if (handle >= 0) return 0;
  // A kernel that knows no O_TMPFILE takes it for a folder opened to write.
  return errno == EISDIR ? EOPNOTSUPP : errno;
}

// The first name ".NAME.quorvane-N" beside target that name_it can make
// (it gives EEXIST for a taken one), and whose name an ending signal is
// then to remove. Runs with the ending signals blocked.
template <typename NameIt>
int TakeTemporaryName(const Text& target, Text& temporary, NameIt name_it) {
  const Text folder = FolderOf(target);
  const Text start = folder + "." + target.substr(folder.size(), kKeptNameBytes) + ".quorvane-";
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    temporary = start + std::to_string(attempt);
    if (!FitsPending(temporary)) return ENAMETOOLONG;
    const int error = name_it(temporary);
    if (error == EEXIST) continue;
    if (error == 0) SetPendingTemporary(temporary);
    return error;
  }
  return EEXIST;
}

// A named temporary file, which a fresh one is to leave with the
// permissions the umask gives.
int CreateNamed(Replacement& file) {
  if (file.Fresh) {
    const mode_t mask = umask(0);
    umask(mask);
    file.FreshMode = 0666 & ~mask;
  }
  const EndingSignalsBlocked blocked;
  int handle = -1;
  Text temporary;
  const int error = TakeTemporaryName(file.Target, temporary, [&handle](const Text& name) {
    handle = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kWhileWritten);
    return handle < 0 ? errno : 0;
  });
  if (error != 0) return error;
  file.Handle = handle;
  file.Temporary = temporary;
  return 0;
}

// Opens the new file that takes the target's place once complete.
int StartNewFile(Replacement& file) {
  int handle = -1;
  const int error = OpenUnnamed(FolderName(file.Target), file.Fresh, handle);
  if (error == EOPNOTSUPP) {
    if (const int named_error = CreateNamed(file)) return named_error;
  } else if (error != 0) {
    return error;
  } else {
    file.Handle = handle;
    file.Unnamed = true;
  }
  file.Writing = true;
  return 0;
}

int StartFresh(const Text& target, Replacement& file) {
  file.Target = target;
  file.Fresh = true;
  return StartNewFile(file);
}

// A new file may be made in the folder of target, and may take the older
// one's name there: checked before anything is compared, so that an
// extract that cannot be replaced is refused at once, as one that cannot
// be created is, not at the rename. In a sticky folder only the owner of a
// file, or of the folder, may rename another over it.
int CheckFolderTakesReplacement(const Text& target, const struct stat& older, const char*& refusal) {
  const Text folder_name = FolderName(target);
  if (faccessat(AT_FDCWD, folder_name.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  const uid_t user = geteuid();
  const bool privileged = user == 0;
  if (older.st_uid == user || privileged) return 0;  // the sticky bit allows it, whatever the folder
  struct stat folder;
  if (stat(folder_name.c_str(), &folder) != 0) return errno;
  if (!IsSticky(folder) || folder.st_uid == user) return 0;
  refusal = "another user's file in a folder with the sticky bit";
  return EPERM;
}

int CompareWithOlder(const Text& target, const struct stat& older, Replacement& file) {
  if (const int error = OpenComparison(target, file.Compared)) return error;
  file.Handle = file.Compared.Handle;
  file.Target = target;
  file.Comparing = true;
  file.Older = older;
  return 0;
}

// The bytes stop matching the older file: from here on they are written,
// to a new file that starts with the matched bytes.
int StopComparing(Replacement& file) {
  file.Handle = -1;
  file.Comparing = false;
  int error = StartNewFile(file);
  if (error == 0) error = CopyMatched(file.Compared, file.Handle);
  CloseComparison(file.Compared);
  return error;
}

// Notes what the file at handle is, now that it is in place.
bool StatPlaced(Replacement& file) {
  if (fstat(file.Handle, &file.Placed) != 0) return false;
  file.PlacedGeneration = GenerationOf(file.Handle);
  return true;
}

// The new bytes are the older file's, all of them: it stays as it is, and
// only its times say that it was made again.
int KeepOlder(Replacement& file) {
  int error = futimens(file.Handle, nullptr) == 0 ? 0 : errno;
  if (error == 0 && !StatPlaced(file)) error = errno;
  if (close(file.Handle) != 0 && error == 0) error = errno;
  const struct stat placed = file.Placed;
  const std::optional<std::uint32_t> generation = file.PlacedGeneration;
  file = Replacement();
  file.Placed = placed;
  file.PlacedGeneration = generation;
  return error;
}

int GiveAttributes(const Replacement& file) {
  if (!file.Fresh) return TakeOverAttributes(file.Handle, file.Older);
  if (file.Unnamed) return 0;  // made with the umask's permissions
  return fchmod(file.Handle, file.FreshMode) == 0 ? 0 : errno;
}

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

// Closes the complete temporary file and puts it in place of the target:
// a fresh one linked in under the target's name, unless another process
// took the name meanwhile, any other renamed over the target. Signals
// wait until the temporary name is gone and forgotten.
int PlaceNamed(Replacement& file) {
  const EndingSignalsBlocked blocked;
  int error = close(file.Handle) == 0 ? 0 : errno;
  bool linked = false;
  if (error == 0 && file.Fresh) {
    linked = link(file.Temporary.c_str(), file.Target.c_str()) == 0;
    if (!linked && errno != EEXIST) error = errno;
  }
  if (error == 0 && !linked && rename(file.Temporary.c_str(), file.Target.c_str()) != 0) error = errno;
  if (linked || error != 0) unlink(file.Temporary.c_str());
  ClearPendingTemporary();
  file.Temporary.clear();
  if (error == 0 && stat(file.Target.c_str(), &file.Placed) != 0) error = errno;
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

// Gives the complete unnamed file its name; then closes it. The system
// links an open file in by its handle alone where the process may
// (newer kernels allow it to the user who opened the file), else through
// its name in /proc.
int PlaceUnnamed(Replacement& file) {
  int error = LinkIn(file.Handle, "", AT_EMPTY_PATH, file);
  if (error == ENOENT) error = LinkIn(AT_FDCWD, HandleName(file.Handle), AT_SYMLINK_FOLLOW, file);
  if (error == ENOENT && access("/proc/self/fd", F_OK) != 0) return PlaceCopy(file);
  if (error == 0 && !StatPlaced(file)) error = errno;
  if (close(file.Handle) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int WriteReplacement(Replacement& file, std::string_view bytes) {
  if (file.Comparing) {
    bool differs = false;
    if (const int error = CompareNext(file.Compared, bytes, differs)) return error;
    if (differs) {
      if (const int error = StopComparing(file)) return error;
    }
  }
  return WriteAll(file.Handle, bytes);
}

int BeginReplacement(const Text& path, Replacement& file) {
  file = Replacement();
  Text target;
  struct stat info;
  bool exists = false;
  if (const int error = FollowLinks(path, target, info, exists, file.Refusal)) return error;
  if (!exists) return StartFresh(target, file);
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return OpenDirectly(target, file);
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  if (const int error = CheckFolderTakesReplacement(target, info, file.Refusal)) return error;
  return CompareWithOlder(target, info, file);
}

int FinishReplacement(Replacement& file) {
  if (file.Handle < 0) return 0;
  if (file.Comparing) {
    bool more = false;
    int error = HasMoreBytes(file.Compared, more);
    if (error == 0 && !more) return KeepOlder(file);
    if (error == 0) error = StopComparing(file);
    if (error != 0) {
      AbandonReplacement(file);
      return error;
    }
  }
  if (!file.Writing) {  // the target itself, written directly
    int error = StatPlaced(file) ? 0 : errno;
    if (close(file.Handle) != 0 && error == 0) error = errno;
    file.Handle = -1;
    return error;
  }
  if (const int error = GiveAttributes(file)) {
    AbandonReplacement(file);
    return error;
  }
  const int error = file.Unnamed ? PlaceUnnamed(file) : PlaceNamed(file);
  file.Handle = -1;
  file.Writing = false;
  return error;
}

void AbandonReplacement(Replacement& file) {
  if (file.Handle < 0) return;
  if (file.Handle != file.Compared.Handle) close(file.Handle);
  CloseComparison(file.Compared);
  file.Handle = -1;
  file.Comparing = false;
  file.Writing = false;
  if (file.Temporary.empty()) return;
  const EndingSignalsBlocked blocked;
  unlink(file.Temporary.c_str());
  ClearPendingTemporary();
  file.Temporary.clear();
}

}  // namespace quorvane
