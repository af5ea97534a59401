// The unnamed new file of a replacement (O_TMPFILE): made in the target's
// folder, it is given a name only once all of it is written, so no name
// ever holds a part of it, and a process killed outright leaves nothing.
#ifndef QUORVANE_HOST_UNNAMED_FILE_H_
#define QUORVANE_HOST_UNNAMED_FILE_H_

#include "host/replacement.h"
#include "text/text.h"

namespace quorvane {

// Opens an unnamed file in folder, for its owner alone when it is to
// replace an older file; a fresh one has the permissions the umask gives,
// since no other user can reach a file without a name. It is open for
// reading too, so that its bytes can still be copied to a named file where
// the system cannot link it in. Returns 0 with the file open, an error to
// report, or EOPNOTSUPP when the file system makes no unnamed files.
int OpenUnnamed(const Text& folder, bool fresh, int& handle);

// Gives the complete unnamed file at file.Handle its name: the target's
// for a fresh file, else a temporary one renamed over the target. Where
// the system cannot link it in, its bytes are copied to a named temporary
// file put in place instead. Then closes it; on failure the target is
// untouched.
int PlaceUnnamed(Replacement& file);

}  // namespace quorvane

#endif  // QUORVANE_HOST_UNNAMED_FILE_H_
