#include "host/source_rewrite.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "host/console.h"
#include "host/paths.h"
#include "host/read_bytes.h"
#include "host/signal_cleanup.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

// A temporary name starts with this much of the source's name, so that a
// file left behind by a process killed outright says whose it was.
constexpr std::size_t kKeptNameBytes = 200;
// Taken names are skipped: another run may be writing beside the source.
constexpr int kMostAttempts = 100;

// The new source while it is written: a file beside the old one, which a
// failure or an ending signal removes.
struct Temporary {
  int Handle = -1;
  Text Path;
};

// Creates temporary, which must not exist, readable by its owner alone,
// and makes it the file an ending signal removes.
int CreateExclusively(const Text& path, Temporary& temporary) {
  if (!FitsPending(path)) return ENAMETOOLONG;
  const EndingSignalsBlocked blocked;
  const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (handle < 0) return errno;
  SetPendingTemporary(path);
  temporary = {handle, path};
  return 0;
}

void RemoveTemporary(Temporary& temporary) {
  if (temporary.Handle < 0) return;
  close(temporary.Handle);
  temporary.Handle = -1;
  const EndingSignalsBlocked blocked;
  unlink(temporary.Path.c_str());
  ClearPendingTemporary();
}

// Gives the new file the old one's owner and permission bits, only once
// it is made: until then nobody else may read a half-written source. The
// owner is a courtesy the system may refuse to anyone but its superuser.
int TakeOverAttributes(int handle, const struct stat& older) {
  if (older.st_uid != geteuid() || older.st_gid != getegid()) {
    [[maybe_unused]] const int ignored = fchown(handle, older.st_uid, older.st_gid);
  }
  return fchmod(handle, older.st_mode & 07777) == 0 ? 0 : errno;
}

// The first name ".NAME.quorvane-N" beside target that can be made.
int CreateTemporary(const Text& target, const struct stat& older, Temporary& temporary) {
  const Text folder = FolderOf(target);
  const Text start = folder + "." + target.substr(folder.size(), kKeptNameBytes) + ".quorvane-";
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    const int error = CreateExclusively(start + std::to_string(attempt), temporary);
    if (error == EEXIST) continue;
    if (error != 0) return error;
    const int attributes_error = TakeOverAttributes(temporary.Handle, older);
    if (attributes_error != 0) RemoveTemporary(temporary);
    return attributes_error;
  }
  return EEXIST;
}

// Closes the temporary file and renames it over target. Signals wait until
// the name is forgotten: once renamed, the name is free for another run to
// take, and the handler must not remove what that run writes there.
int RenameOver(Temporary& temporary, const Text& target) {
  const int handle = temporary.Handle;
  temporary.Handle = -1;
  int error = close(handle) == 0 ? 0 : errno;
  const EndingSignalsBlocked blocked;
  if (error == 0 && rename(temporary.Path.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.Path.c_str());
  ClearPendingTemporary();
  return error;
}

SourceStamp StampOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool SameStamp(const SourceStamp& a, const SourceStamp& b) {
  return a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size &&
         a.Modified.tv_sec == b.Modified.tv_sec && a.Modified.tv_nsec == b.Modified.tv_nsec;
}

// The file the symbolic links of path end at, by its full path, so that
// the temporary file and the backup go beside the file itself.
int ResolveTarget(const Text& path, Text& target) {
  const std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
  if (resolved == nullptr) return errno;
  target = resolved.get();
  return 0;
}

// Whether a stamped source is still the file at target, with info its
// status now.
RewriteResult CheckUnchanged(const Text& target, const SourceStamp& stamp, struct stat& info) {
  if (stat(target.c_str(), &info) != 0) {
    return errno == ENOENT ? RewriteResult{RewriteOutcome::kChanged, 0}
                           : RewriteResult{RewriteOutcome::kFailed, errno};
  }
  if (!S_ISREG(info.st_mode)) return {RewriteOutcome::kNotRegular, 0};
  if (!SameStamp(StampOf(info), stamp)) return {RewriteOutcome::kChanged, 0};
  return {};
}

// A file nobody may write is read-only even to the superuser, whom the
// permission bits do not stop: an editor asks before it writes one.
bool IsReadOnly(const Text& target, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return true;
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EPERM || errno == EROFS);
}

int CopyInto(int from, int into) {
  char chunk[64 * 1024];
  for (;;) {
    std::size_t got = 0;
    if (const int error = ReadBytes(from, chunk, sizeof chunk, got)) return error;
    if (got == 0) return 0;
    if (const int error = WriteAll(into, std::string_view(chunk, got))) return error;
  }
}

// A copy of target as backup, for a file system without hard links.
int CopyAsBackup(const Text& target, const Text& backup, const struct stat& info) {
  const int from = open(target.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return errno;
  const int into = open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (into < 0) {
    const int error = errno;
    close(from);
    return error;
  }
  int error = CopyInto(from, into);
  if (error == 0 && fchmod(into, info.st_mode & 07777) != 0) error = errno;
  if (close(into) != 0 && error == 0) error = errno;
  close(from);
  if (error != 0) unlink(backup.c_str());
  return error;
}

int MakeBackup(const Text& target, const struct stat& info) {
  const Text backup = target + "~";
  if (unlink(backup.c_str()) != 0 && errno != ENOENT) return errno;
  if (link(target.c_str(), backup.c_str()) == 0) return 0;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return errno;
  return CopyAsBackup(target, backup, info);
}

// After the rename: the folder's entry for the new file reaches the disk.
// The source is whole either way, so a folder that cannot be synced (some
// file systems refuse) changes nothing for the caller.
void SyncFolderOf(const Text& target) {
  const int handle = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

// Writes and syncs the temporary file, checks the source once more, keeps
// the backup, and renames the temporary file over the source.
RewriteResult WriteAndRename(Temporary& temporary, const Text& target, const SourceStamp& stamp,
                             std::string_view bytes, bool keep_backup) {
  int error = WriteAll(temporary.Handle, bytes);
  if (error == 0 && fsync(temporary.Handle) != 0) error = errno;
  if (error != 0) return {RewriteOutcome::kFailed, error};
  struct stat info;
  if (const RewriteResult unchanged = CheckUnchanged(target, stamp, info);
      unchanged.Outcome != RewriteOutcome::kWritten) {
    return unchanged;
  }
  if (keep_backup) {
    if (const int backup_error = MakeBackup(target, info)) return {RewriteOutcome::kFailed, backup_error};
  }
  if (const int rename_error = RenameOver(temporary, target)) return {RewriteOutcome::kFailed, rename_error};
  return {};
}

}  // namespace

int StampSource(int handle, SourceStamp& stamp) {
  struct stat info;
  if (fstat(handle, &info) != 0) return errno;
  stamp = StampOf(info);
  return 0;
}

int ReadStampedSource(int handle, SourceStamp& stamp, Text& bytes) {
  if (const int error = StampSource(handle, stamp)) return error;
  char chunk[64 * 1024];
  for (;;) {
    std::size_t got = 0;
    if (const int error = ReadBytes(handle, chunk, sizeof chunk, got)) return error;
    if (got == 0) return 0;
    bytes.append(chunk, got);
  }
}

Text ModifiedText(const SourceStamp& stamp) {
  struct tm utc {};
  gmtime_r(&stamp.Modified.tv_sec, &utc);
  char text[64];
  const std::size_t length = strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  char nanoseconds[32];
  snprintf(nanoseconds, sizeof nanoseconds, ".%09ld +0000", static_cast<long>(stamp.Modified.tv_nsec));
  return Text(text, length) + nanoseconds;
}

RewriteResult RewriteSource(const Text& path, const SourceStamp& stamp, std::string_view bytes,
                            bool keep_backup) {
  Text target;
  if (const int error = ResolveTarget(path, target)) {
    return error == ENOENT ? RewriteResult{RewriteOutcome::kChanged, 0}
                           : RewriteResult{RewriteOutcome::kFailed, error};
  }
  struct stat info;
  if (const RewriteResult unchanged = CheckUnchanged(target, stamp, info);
      unchanged.Outcome != RewriteOutcome::kWritten) {
    return unchanged;
  }
  if (IsReadOnly(target, info)) return {RewriteOutcome::kReadOnly, 0};
  Temporary temporary;
  if (const int error = CreateTemporary(target, info, temporary)) return {RewriteOutcome::kFailed, error};
  const RewriteResult result = WriteAndRename(temporary, target, stamp, bytes, keep_backup);
  if (result.Outcome != RewriteOutcome::kWritten) {
    RemoveTemporary(temporary);
    return result;
  }
  SyncFolderOf(target);
  return result;
}

Text RewriteFailureReason(const RewriteResult& result) {
  switch (result.Outcome) {
    case RewriteOutcome::kWritten:
      break;
    case RewriteOutcome::kChanged:
      return "it changed on disk since it was read";
    case RewriteOutcome::kReadOnly:
      return "it is read-only";
    case RewriteOutcome::kNotRegular:
      return "it is not a regular file";
    case RewriteOutcome::kFailed:
      return DescribeError(result.Error);
  }
  return "";
}

}  // namespace quorvane
