// Writing a file by replacing it whole: every file the tool makes or
// changes, extracts, templates, copies and rewritten sources, is written
// here.
//
// No name ever holds a part of a new file. The new bytes go to a file with
// no name (O_TMPFILE) in the folder of the file they replace, which is given
// a name only once all of it is written: a new extract is linked in under
// its own name, and one that replaces an older extract is linked in under a
// temporary name and renamed over the older one, so the name holds the older
// file or the whole new one. A failure or an interruption leaves nothing to
// remove, and a process killed outright leaves nothing behind. Other names
// of the older file (hard links) keep the older content.
//
// Where the file system makes no unnamed files, the new bytes go to a
// temporary file beside the target (".NAME.quorvane-XXXXXX"), which a failure
// or an ending signal removes. Either is for its owner alone until it is in
// place.
//
// A source is the user's own work and cannot be made again from anything:
// its rewrite (ReplacementOptions::Stamp) is refused when the file is no
// longer the one read, or when its owner could not be kept; the new bytes
// reach the disk before the rename, and the folder's entry after it; and
// the older file may stay as NAME~.
//
// Its steps live beside it: the links followed and the targets refused
// (replacement_target.h), the unnamed file (unnamed_file.h), the named
// temporary file (named_temporary.h), the attributes and identity of the
// file put in place (placed_file.h), and the older source of a rewrite,
// its lock and its backup (rewritten_source.h).
#ifndef QUORVANE_HOST_REPLACEMENT_H_
#define QUORVANE_HOST_REPLACEMENT_H_

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/comparison.h"
#include "host/source_stamp.h"
#include "text/text.h"

namespace quorvane {

// Why a rewrite of a source was refused by a rule of its own (kFailed:
// the system's error code says why).
enum class RewriteOutcome {
  kWritten,
  kChanged,       // the file at the path is no longer the one stamped
  kReadOnly,      // neither this process nor anyone may write it
  kNotRegular,    // a device, a FIFO: there is nothing to put in its place
  kOwnerNotKept,  // another's file, which the new one could not be given
  kBusy,          // another process held its lock all the while
  kFailed,
};

// What a replacement asks beyond an extract's.
struct ReplacementOptions {
  // A source's rewrite: the file replaced must still be the one stamped
  // when it was read, checked at the start and again under a lock, held
  // by every run that rewrites it, from that last check to the rename.
  const SourceStamp* Stamp = nullptr;
  bool KeepBackup = false;  // a rewrite: the older file stays as NAME~
};

struct Replacement {
  int Handle = -1;         // where the bytes go; while comparing, the older file
  Text Target;             // the file replaced: the path, or where its symbolic links lead
  bool Writing = false;    // whether Handle is a new file, rather than the target itself
  bool Fresh = false;      // whether no older file was there when it began
  bool Unnamed = false;    // whether the new file has no name yet (else it is temporary)
  Text Temporary;          // the new file's name while it is written; empty when unnamed
  int TemporaryLock = -1;  // that file's lock, held until it is renamed
  mode_t FreshMode = 0;    // a fresh file's permissions once it is in place
  // While the bytes so far are the older file's first bytes, they are only
  // compared with it (see host/comparison.h), and Handle is the older file.
  bool Comparing = false;
  Comparison Compared;
  struct stat Older {};
  // The file that holds the bytes once FinishReplacement succeeded: its
  // identity, size and change time, which tell it apart from any file made
  // later under its name.
  struct stat Placed {};
  std::optional<std::uint32_t> PlacedGeneration;  // its inode generation, where known
  // Whether another process wrote to the new file between its taking the
  // name and that stat: Placed then describes that process's bytes, not
  // this one's, and is no proof that the file is the one written.
  bool ChangedOnceInPlace = false;
  // Why BeginReplacement refused the file by a rule of its own rather than
  // the system's, for the message; null otherwise.
  const char* Refusal = nullptr;
  ReplacementOptions Options;
  int Lock = -1;  // a rewrite: the older file, open and locked from the last check on
  RewriteOutcome Outcome = RewriteOutcome::kWritten;  // set when a rewrite is refused
  Text FailedName;  // the file that failed when it is not the target: the backup, the folder
  bool BackupFailed = false;  // whether FailedName is the backup
};

// Opens a file to write what replaces path.
// - A path that leads (through symbolic links) to a regular file is
//   compared with it, and from the first byte that differs written to a new
//   file in the folder of that target, which takes the older file's
//   permission bits (and owner, where the system allows) when it is put in
//   place. An older file that may not be written is refused as an open for
//   writing would be.
// - A path that leads to nothing yet is made there, with 0666 less the
//   umask, when all of it is written; should another file take the name
//   meanwhile, that file is replaced as an older one would be.
// - A path that leads to anything else, such as a device or a FIFO, is
//   opened and written directly; a folder is refused with EISDIR.
// - A link the kernel's rule for protected links would not follow is
//   refused with EACCES, and another user's file in a sticky folder, which
//   the rename could not replace, with EPERM; refusal then says why.
// Returns 0, or the system's error code; nothing is left open or created
// on failure.
// With options.Stamp, a source's rewrite: the path must lead to a regular
// file that is still the one stamped, that may be written, whose owner
// the new file can be given, and beside which a backup can be kept when
// one is asked for; file.Outcome then says which rule refused it.
int BeginReplacement(const Text& path, Replacement& file, const ReplacementOptions& options = {});

// Writes bytes after those written before: to the file, or, while
// comparing, against the older file. Returns 0, or the system's error code.
int WriteReplacement(Replacement& file, std::string_view bytes);

// Closes the file and puts it in place. When the bytes were the older
// file's to the last, it is left in place, its times set as a rewrite would
// set them. On any failure the new file is gone and an older target is
// untouched. Returns 0, or the system's error code.
int FinishReplacement(Replacement& file);

// Closes the file and drops the new one: the target stays as it was.
// Nothing happens to a file that is not open.
void AbandonReplacement(Replacement& file);

struct RewriteResult {
  RewriteOutcome Outcome = RewriteOutcome::kWritten;
  int Error = 0;                  // with kFailed
  Text FailedName;                // with kFailed, the file that failed when not the source
  bool BackupFailed = false;      // whether that is the backup (else the folder)
  const char* Refusal = nullptr;  // with kFailed, a rule of the tool's own
};

// Replaces the source at path (its symbolic links followed), stamped when
// it was read, with bytes, as a rewrite above. With keep_backup the old
// file stays as the target's name followed by "~", replacing an older
// backup. On anything but kWritten the source is as it was and nothing is
// left beside it.
RewriteResult RewriteSource(const Text& path, const SourceStamp& stamp, std::string_view bytes,
                            bool keep_backup);

// RewriteSource with the bytes of the file open at handle, from its start
// to its end, read a chunk at a time: a new source need not be held.
RewriteResult RewriteSourceFrom(const Text& path, const SourceStamp& stamp, int handle,
                                bool keep_backup);

// Why the source was not replaced, as a message ends ("it is read-only");
// empty for kWritten.
Text RewriteFailureReason(const RewriteResult& result);

// What a rewrite of a source of several hard links did to them: "P.BAS had
// 2 hard links; the others keep the old text".
Text HardLinksNote(const Text& path, const SourceStamp& stamp);

}  // namespace quorvane

#endif  // QUORVANE_HOST_REPLACEMENT_H_
