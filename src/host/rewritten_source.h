// The older file of a source's rewrite: the checks made before a byte is
// written (still the file read, writable, its owner one the new file can be
// given, its backup's name free to take), the lock taken for the last
// check and held until the new file is in place, and the backup kept.
//
// Two runs that rewrite one source at once both read the same bytes; the
// lock makes their last checks and renames take turns, so that the second
// finds the file no longer the one it read and writes nothing, rather than
// replacing the first one's change with its own.
#ifndef QUORVANE_HOST_REWRITTEN_SOURCE_H_
#define QUORVANE_HOST_REWRITTEN_SOURCE_H_

#include <sys/stat.h>

#include "host/replacement.h"
#include "text/text.h"

namespace quorvane {

// Whether the file at target (info, when it exists) may be rewritten as
// file.Options ask. Sets file.Outcome, or file.FailedName, when it may not.
// Returns 0, or an error code.
int CheckRewrite(const Text& target, const struct stat& info, bool exists, Replacement& file);

// Opens and locks the older file as file.Lock and checks once more that it
// is the one stamped and still at file.Target. Sets file.Outcome when it is
// not (kChanged), or when another process kept the lock (kBusy).
int LockOlder(Replacement& file);

// Keeps the older file (file.Lock) as file.Target followed by "~": another
// name of it, or a copy where the file system has no links. Sets
// file.FailedName when it cannot be made.
int KeepBackup(Replacement& file);

// After the rename: the folder's entry for the new file reaches the disk.
// The source is whole either way, so a folder that cannot be synced (some
// file systems refuse) changes nothing for the caller.
void SyncFolderOf(const Text& target);

}  // namespace quorvane

#endif  // QUORVANE_HOST_REWRITTEN_SOURCE_H_
