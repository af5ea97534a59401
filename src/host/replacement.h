// Writing a file by replacing it whole.
//
// An extract that exists is not truncated and written again: a failure or
// an interruption half way would leave neither the older extract nor a
// complete new one. The new one is written to a temporary file beside it
// and renamed over it only when all of it is written and closed, so the
// name holds the older file or the whole new one, never a part. Other
// names of the older file (hard links) keep the older content.
#ifndef QUORVANE_HOST_REPLACEMENT_H_
#define QUORVANE_HOST_REPLACEMENT_H_

#include "text/text.h"

namespace quorvane {

struct Replacement {
  int handle = -1;  // where the bytes go
  Text target;      // the file replaced: the path, or where its symbolic links lead
  Text temporary;   // the file written until then; empty when written directly
};

// Opens a file to write what replaces path.
// - A path that leads (through symbolic links) to a regular file, or to
//   nothing yet, is written to a temporary file in the folder of that
//   target, created exclusively under a name of its own with the older
//   file's permission bits (and owner, where the system allows), or 0666
//   less the umask for a new file. An older file that may not be written
//   is refused as an open for writing would be.
// - A path that leads to anything else, such as a device or a FIFO, is
//   opened and written directly; a folder is refused with EISDIR.
// Returns 0, or the system's error code; nothing is left open or created
// on failure.
int BeginReplacement(const Text& path, Replacement& file);

// Closes the file and renames the temporary file over the target. On any
// failure the temporary file is removed and the target is untouched.
// Returns 0, or the system's error code.
int FinishReplacement(Replacement& file);

// Closes the file and removes the temporary one: the target stays as it
// was. Nothing happens to a file that is not open.
void AbandonReplacement(Replacement& file);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file being written
// before they end the process as they would have. A signal the process was
// started with ignored stays ignored.
void RemoveTemporaryOnSignals();

}  // namespace quorvane

#endif  // QUORVANE_HOST_REPLACEMENT_H_
