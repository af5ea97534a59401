#include "host/source_rewrite.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "host/replacement.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

SourceStamp StampOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool SameStamp(const SourceStamp& a, const SourceStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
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
    const ssize_t got = read(from, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (const int error = WriteAll(into, std::string_view(chunk, static_cast<std::size_t>(got)))) {
      return error;
    }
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
  const Text folder = target.substr(0, target.rfind('/') + 1);
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

// Writes and syncs the temporary file, checks the source once more, keeps
// the backup, and renames the temporary file over the source.
RewriteResult WriteAndRename(Replacement& file, const SourceStamp& stamp, std::string_view bytes,
                             bool keep_backup) {
  int error = WriteReplacement(file, bytes);
  if (error == 0 && fsync(file.handle) != 0) error = errno;
  if (error != 0) return {RewriteOutcome::kFailed, error};
  struct stat info;
  if (const RewriteResult unchanged = CheckUnchanged(file.target, stamp, info);
      unchanged.outcome != RewriteOutcome::kWritten) {
    return unchanged;
  }
  if (keep_backup) {
    if (const int backup_error = MakeBackup(file.target, info)) return {RewriteOutcome::kFailed, backup_error};
  }
  if (const int finish_error = FinishReplacement(file)) return {RewriteOutcome::kFailed, finish_error};
  return {};
}

}  // namespace

int StampSource(int handle, SourceStamp& stamp) {
  struct stat info;
  if (fstat(handle, &info) != 0) return errno;
  stamp = StampOf(info);
  return 0;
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
      unchanged.outcome != RewriteOutcome::kWritten) {
    return unchanged;
  }
  if (IsReadOnly(target, info)) return {RewriteOutcome::kReadOnly, 0};
  Replacement file;
  if (const int error = BeginRewrite(target, info, file)) return {RewriteOutcome::kFailed, error};
  const RewriteResult result = WriteAndRename(file, stamp, bytes, keep_backup);
  if (result.outcome != RewriteOutcome::kWritten) {
    AbandonReplacement(file);
    return result;
  }
  SyncFolderOf(target);
  return result;
}

}  // namespace quorvane
