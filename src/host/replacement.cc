#include "host/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/console.h"
#include "host/named_temporary.h"
#include "host/placed_file.h"
#include "host/read_bytes.h"
#include "host/replacement_target.h"
#include "host/rewritten_source.h"
#include "host/signal_cleanup.h"
#include "host/unnamed_file.h"
#include "host/write_all.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

int OpenDirectly(const Text& target, Replacement& file) {
  const int handle = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  file.Handle = handle;
  file.Target = target;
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

// A source's rewrite begins with a new file at once: it is never compared.
int StartRewrite(const Text& target, const struct stat& info, bool exists, Replacement& file) {
  if (const int error = CheckRewrite(target, info, exists, file)) return error;
  file.Target = target;
  file.Older = info;
  RemoveStaleTemporaries(target);
  return StartNewFile(file);
}

// The new source reaches the disk before anything else; the older one is
// checked under its lock, gives the new one its attributes and stays as
// the backup; the new one takes its place, and the folder's entry reaches
// the disk. The lock goes last.
int FinishRewrite(Replacement& file) {
  int error = fsync(file.Handle) == 0 ? 0 : errno;
  if (error == 0) error = LockOlder(file);
  if (error == 0) error = GiveAttributes(file);
  if (error == 0 && file.Options.KeepBackup) error = KeepBackup(file);
  if (error != 0) {
    AbandonReplacement(file);
    return error;
  }
  error = file.Unnamed ? PlaceUnnamed(file) : PlaceNamed(file);
  file.Handle = -1;
  file.Writing = false;
  if (error == 0) SyncFolderOf(file.Target);
  close(file.Lock);
  file.Lock = -1;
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

int BeginReplacement(const Text& path, Replacement& file, const ReplacementOptions& options) {
  file = Replacement();
  file.Options = options;
  Text target;
  struct stat info;
  bool exists = false;
  if (const int error = FollowLinks(path, target, info, exists, file.Refusal)) return error;
  if (options.Stamp != nullptr) return StartRewrite(target, info, exists, file);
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
  if (file.Options.Stamp != nullptr) return FinishRewrite(file);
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
  if (file.Lock >= 0) close(file.Lock);
  file.Lock = -1;
  if (file.Handle < 0) return;
  if (file.Handle != file.Compared.Handle) close(file.Handle);
  CloseComparison(file.Compared);
  file.Handle = -1;
  file.Comparing = false;
  file.Writing = false;
  if (file.Temporary.empty()) return;
  const EndingSignalsBlocked blocked;
  unlink(file.Temporary.c_str());
  if (file.TemporaryLock >= 0) close(file.TemporaryLock);
  file.TemporaryLock = -1;
  ClearPendingTemporary();
  file.Temporary.clear();
}

namespace {

// A rewrite whose new bytes write(file) hands to WriteReplacement.
template <typename Write>
RewriteResult Rewrite(const Text& path, const SourceStamp& stamp, bool keep_backup, Write&& write) {
  Replacement file;
  int error = BeginReplacement(path, file, {&stamp, keep_backup});
  if (error == 0) error = write(file);
  if (error == 0) {
    error = FinishReplacement(file);
  } else {
    AbandonReplacement(file);
  }
  if (error == 0) return {};
  const RewriteOutcome outcome =
      file.Outcome == RewriteOutcome::kWritten ? RewriteOutcome::kFailed : file.Outcome;
  return {outcome, error, file.FailedName, file.BackupFailed, file.Refusal};
}

}  // namespace

RewriteResult RewriteSource(const Text& path, const SourceStamp& stamp, std::string_view bytes,
                            bool keep_backup) {
  return Rewrite(path, stamp, keep_backup,
                 [bytes](Replacement& file) { return WriteReplacement(file, bytes); });
}

RewriteResult RewriteSourceFrom(const Text& path, const SourceStamp& stamp, int handle,
                                bool keep_backup) {
  return Rewrite(path, stamp, keep_backup, [handle](Replacement& file) {
    Text chunk(256 * 1024, '\0');
    for (off_t at = 0;;) {
      std::size_t got = 0;
      if (const int error = ReadBytesAt(handle, chunk.data(), chunk.size(), at, got)) return error;
      if (got == 0) return 0;
      if (const int error = WriteReplacement(file, std::string_view(chunk).substr(0, got)))
        return error;
      at += static_cast<off_t>(got);
    }
  });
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
    case RewriteOutcome::kOwnerNotKept:
      return "it belongs to another user, and a new file could not be given its owner";
    case RewriteOutcome::kBusy:
      return "another process kept it locked";
    case RewriteOutcome::kFailed: {
      const Text why =
          result.Refusal != nullptr ? Text(result.Refusal) : DescribeError(result.Error);
      if (result.FailedName.empty()) return why;
      return (result.BackupFailed ? "cannot make its backup " : "cannot write in its folder ") +
             QuotedName(result.FailedName) + ": " + why;
    }
  }
  return "";
}

Text HardLinksNote(const Text& path, const SourceStamp& stamp) {
  return QuotedName(path) + " had " + std::to_string(stamp.Links) +
         " hard links; the others keep the old text";
}

}  // namespace quorvane
