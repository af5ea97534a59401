// What a source was when it was read, so that a rewrite of it can tell
// whether the file it replaces is still the one read: its identity, size,
// modification time and count of names.
#ifndef QUORVANE_HOST_SOURCE_STAMP_H_
#define QUORVANE_HOST_SOURCE_STAMP_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

#include "text/text.h"

namespace quorvane {

struct SourceStamp {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Modified{};
  nlink_t Links = 1;  // hard links: the other names keep the old bytes after a rewrite
};

SourceStamp SourceStampOf(const struct stat& info);

// Whether the file of info is still the one stamped (its count of names
// aside, which another process may change without touching its bytes).
bool StillStamped(const struct stat& info, const SourceStamp& stamp);

// Whether two stamps are of one file with the same bytes: the same file,
// size and modification time (the count of names aside, as above).
bool SameStamp(const SourceStamp& a, const SourceStamp& b);

// The stamp of an open source. Returns 0, or the system's error code.
int StampSource(int handle, SourceStamp& stamp);

// Reads the rest of the open source into bytes, after taking its stamp.
// Returns 0, or the system's error code.
int ReadStampedSource(int handle, SourceStamp& stamp, Text& bytes);

// The modification time of the stamp as diff -u writes a file's, in UTC:
// "2026-12-24 18:07:26.123456789 +0000".
Text ModifiedText(const SourceStamp& stamp);

}  // namespace quorvane

#endif  // QUORVANE_HOST_SOURCE_STAMP_H_
