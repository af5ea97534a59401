#include "host/rewritten_source.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "host/read_bytes.h"
#include "host/replacement_target.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

// Another run holds the lock only from its last check to its rename: a
// lock held much longer is not such a run's, and is waited for no longer.
constexpr int kLockTries = 500;
constexpr long kLockPause = 10'000'000;  // nanoseconds, 5 seconds in all

// A file nobody may write is read-only even to the superuser, whom the
// permission bits do not stop: an editor asks before it writes one.
bool IsReadOnly(const Text& target, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return true;
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EPERM || errno == EROFS);
}

bool InOwnGroups(gid_t group) {
  if (group == getegid()) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<std::size_t>(i)] == group) return true;
  }
  return false;
}

// The new file is made by this process, so it can be given the older
// one's owner only by the superuser, or when the older one is this
// user's own and of one of its groups. Writing in place instead would
// give up the rule that a source holds its old bytes or its new ones.
bool CanKeepOwner(const struct stat& info) {
  if (geteuid() == 0) return true;
  return info.st_uid == geteuid() && InOwnGroups(info.st_gid);
}

int CheckBackupName(const Text& target, Replacement& file) {
  const Text backup = target + "~";
  struct stat info;
  file.FailedName = backup;
  file.BackupFailed = true;
  if (lstat(backup.c_str(), &info) != 0) {
    if (errno != ENOENT) return errno;
    file.FailedName.clear();
    file.BackupFailed = false;
    return 0;
  }
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (const int error = CheckFolderTakesReplacement(backup, info, file.Refusal)) return error;
  file.FailedName.clear();
  file.BackupFailed = false;
  return 0;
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

// A copy of the older file as backup, for a file system without hard
// links. It is this user's, so it keeps no set-user-ID or set-group-ID
// bit of a file whose owner it does not keep.
int CopyAsBackup(Replacement& file, const Text& backup) {
  if (lseek(file.Lock, 0, SEEK_SET) != 0) return errno;
  const int into = open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (into < 0) return errno;
  int error = CopyInto(file.Lock, into);
  mode_t mode = file.Older.st_mode & 07777;
  if (error == 0 && (file.Older.st_uid != geteuid() || file.Older.st_gid != getegid()) &&
      fchown(into, file.Older.st_uid, file.Older.st_gid) != 0) {
    mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  if (error == 0 && fchmod(into, mode) != 0) error = errno;
  if (close(into) != 0 && error == 0) error = errno;
  if (error != 0) unlink(backup.c_str());
  return error;
}

}  // namespace

int CheckRewrite(const Text& target, const struct stat& info, bool exists, Replacement& file) {
  if (!exists) {
    file.Outcome = RewriteOutcome::kChanged;
    return ENOENT;
  }
  if (!S_ISREG(info.st_mode)) {
    file.Outcome = RewriteOutcome::kNotRegular;
    return EINVAL;
  }
  if (!StillStamped(info, *file.Options.Stamp)) {
    file.Outcome = RewriteOutcome::kChanged;
    return ESTALE;
  }
  if (IsReadOnly(target, info)) {
    file.Outcome = RewriteOutcome::kReadOnly;
    return EACCES;
  }
  const Text folder = FolderName(target);
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    file.FailedName = folder;
    return errno;
  }
  if (const int error = CheckFolderTakesReplacement(target, info, file.Refusal)) return error;
  if (!CanKeepOwner(info)) {
    file.Outcome = RewriteOutcome::kOwnerNotKept;
    return EPERM;
  }
  if (file.Options.KeepBackup) return CheckBackupName(target, file);
  return 0;
}

int LockOlder(Replacement& file) {
  file.Lock = open(file.Target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file.Lock < 0) {
    const int error = errno;
    if (error == ENOENT || error == ELOOP) file.Outcome = RewriteOutcome::kChanged;
    return error;
  }
  for (int tries = 1; flock(file.Lock, LOCK_EX | LOCK_NB) != 0; ++tries) {
    // A file system that locks nothing (some network ones) leaves the
    // checks of the stamp alone to tell.
    if (errno == EBADF || errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP) break;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (tries == kLockTries) {
      file.Outcome = RewriteOutcome::kBusy;
      return EWOULDBLOCK;
    }
    const timespec pause{0, kLockPause};
    nanosleep(&pause, nullptr);
  }
  struct stat locked;
  struct stat named;
  if (fstat(file.Lock, &locked) != 0) return errno;
  const bool same = lstat(file.Target.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
                    named.st_ino == locked.st_ino && S_ISREG(locked.st_mode);
  if (!same || !StillStamped(locked, *file.Options.Stamp)) {
    file.Outcome = RewriteOutcome::kChanged;
    return ESTALE;
  }
  file.Older = locked;
  return 0;
}

int KeepBackup(Replacement& file) {
  const Text backup = file.Target + "~";
  int error = 0;
  if (unlink(backup.c_str()) != 0 && errno != ENOENT) error = errno;
  if (error == 0 && link(file.Target.c_str(), backup.c_str()) != 0) {
    error = errno;
    if (error == EPERM || error == EOPNOTSUPP || error == EMLINK)
      error = CopyAsBackup(file, backup);
  }
  if (error != 0) {
    file.FailedName = backup;
    file.BackupFailed = true;
  }
  return error;
}

void SyncFolderOf(const Text& target) {
  const int handle = open(FolderName(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

}  // namespace quorvane
