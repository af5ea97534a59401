// Writing a file by replacing it whole.
//
// An extract that exists is not truncated and written again: a failure or
// an interruption half way would leave neither the older extract nor a
// complete new one. The new one is written to a temporary file beside it
// and renamed over it only when all of it is written and closed, so the
// name holds the older file or the whole new one, never a part. Other
// names of the older file (hard links) keep the older content.
//
// A file that does not exist yet has nothing to lose: it is created under
// its own name, exclusively, and removed again on a failure or one of the
// signals that end a run. That spares the rename, which in a folder of
// thousands of files cost as much as all the other work on them.
#ifndef QUORVANE_HOST_REPLACEMENT_H_
#define QUORVANE_HOST_REPLACEMENT_H_

#include <sys/stat.h>
#include <termios.h>

#include <string_view>

#include "text/text.h"

namespace quorvane {

struct Replacement {
  int handle = -1;  // where the bytes go; while comparing, the older file
  Text target;      // the file replaced: the path, or where its symbolic links lead
  // The file removed on a failure: a temporary one renamed over the target
  // when all is written, or the target itself when it is new; empty when
  // the target is written directly.
  Text temporary;
  // While the bytes so far are the older file's first bytes, they are only
  // compared with it (read through handle): matched of them. The first
  // byte that differs starts the temporary file, with the matched bytes
  // copied from the older one. An extract made anew from an unchanged
  // source is so never written, and the folder is never touched for it.
  bool comparing = false;
  off_t matched = 0;
  struct stat older {};
};

// Opens a file to write what replaces path.
// - A path that leads (through symbolic links) to a regular file is
//   compared with it, and from the first byte that differs written to a
//   temporary file in the folder of that target, created
//   exclusively under a name of its own with the older file's permission
//   bits (and owner, where the system allows). An older file that may not
//   be written is refused as an open for writing would be.
// - A path that leads to nothing yet is created there, exclusively, with
//   0666 less the umask.
// - A path that leads to anything else, such as a device or a FIFO, is
//   opened and written directly; a folder is refused with EISDIR.
// Returns 0, or the system's error code; nothing is left open or created
// on failure.
int BeginReplacement(const Text& path, Replacement& file);

// Opens a temporary file beside target, a regular file whose status is
// older, for bytes that are all written, none compared: a source rewritten
// as an editor saves it. It is created exclusively and readable by its
// owner alone, and only then given older's permission bits and owner, so
// that nobody else sees it half written. FinishReplacement renames it over
// target; until then a failure or an ending signal removes it.
// Returns 0, or the system's error code.
int BeginRewrite(const Text& target, const struct stat& older, Replacement& file);

// Writes bytes after those written before: to the file, or, while
// comparing, against the older file. Returns 0, or the system's error code.
int WriteReplacement(Replacement& file, std::string_view bytes);

// Closes the file and renames the temporary file over the target. When the
// bytes were the older file's to the last, it is left in place, its times
// set as a rewrite would set them. On any
// failure the temporary file (or the new target) is removed and an older
// target is untouched.
// Returns 0, or the system's error code.
int FinishReplacement(Replacement& file);

// Closes the file and removes the temporary one: the target stays as it
// was. Nothing happens to a file that is not open.
void AbandonReplacement(Replacement& file);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file being written
// before they end the process as they would have. A signal the process was
// started with ignored stays ignored.
void RemoveTemporaryOnSignals();

// Makes the ending signals also put the terminal of standard input back in
// the mode saved, and its screen's colours back, before they end the
// process: a dialogue at a terminal changes its mode. ForgetTerminalMode
// stops that, once the mode is back.
void RestoreTerminalOnSignals(const termios& saved);
void ForgetTerminalMode();

}  // namespace quorvane

#endif  // QUORVANE_HOST_REPLACEMENT_H_
