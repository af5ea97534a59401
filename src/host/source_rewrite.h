// Rewriting a source durably, as an editor saves it.
//
// A source is the user's own work and cannot be made again from anything,
// so it is replaced only whole and only once the new bytes are on the
// disk: they go to a temporary file beside it, made for its owner alone
// and given the old file's permissions and owner once made, which is
// synced and then renamed over it, and the folder is synced after the
// rename; a failure or an ending signal removes it. The old file is kept as NAME~ unless told not to: a link to it,
// or a copy where the file system has no links, made before the rename,
// so that both names always hold a whole file. A source that changed
// since it was read is not overwritten: the changes were made to bytes it
// no longer holds.
#ifndef QUORVANE_HOST_SOURCE_REWRITE_H_
#define QUORVANE_HOST_SOURCE_REWRITE_H_

#include <sys/types.h>

#include <ctime>
#include <string_view>

#include "text/text.h"

namespace quorvane {

// What a source was when it was read.
struct SourceStamp {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Modified{};
};

// The stamp of an open source. Returns 0, or the system's error code.
int StampSource(int handle, SourceStamp& stamp);

// Reads the rest of the open source into bytes, after taking its stamp.
// Returns 0, or the system's error code.
int ReadStampedSource(int handle, SourceStamp& stamp, Text& bytes);

// The modification time of the stamp as diff -u writes a file's, in UTC:
// "2026-12-24 18:07:26.123456789 +0000".
Text ModifiedText(const SourceStamp& stamp);

enum class RewriteOutcome {
  kWritten,
  kChanged,     // the file at path is no longer the one stamped
  kReadOnly,    // neither this process nor anyone may write it
  kNotRegular,  // a device, a FIFO: there is nothing to put in its place
  kFailed,      // the system's error code says why
};

struct RewriteResult {
  RewriteOutcome Outcome = RewriteOutcome::kWritten;
  int Error = 0;  // with kFailed
};

// Why the source was not replaced, as a message ends ("it is read-only");
// empty for kWritten.
Text RewriteFailureReason(const RewriteResult& result);

// Replaces the source at path (its symbolic links followed), stamped when
// it was read, with bytes. With keep_backup the old file stays as the
// target's name followed by "~", replacing an older backup. On anything
// but kWritten the source is as it was and no temporary file is left.
RewriteResult RewriteSource(const Text& path, const SourceStamp& stamp, std::string_view bytes,
                            bool keep_backup);

}  // namespace quorvane

#endif  // QUORVANE_HOST_SOURCE_REWRITE_H_
