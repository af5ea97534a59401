// The named temporary file of a replacement: ".NAME.quorvane-XXXXXX" beside
// the target, its last six characters random as mkstemp makes them, so that
// names left by other processes, or by this user's runs killed outright,
// are seldom met and never block a run. It holds the new bytes where the file system makes no
// unnamed files, and an unnamed file that replaces an older one takes such a name for the moment
// before it is renamed over the target. An ending signal removes the name the run holds
// (host/signal_cleanup.h).
#ifndef QUORVANE_HOST_NAMED_TEMPORARY_H_
#define QUORVANE_HOST_NAMED_TEMPORARY_H_

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>

#include "host/paths.h"
#include "host/replacement.h"
#include "host/signal_cleanup.h"
#include "text/text.h"

namespace quorvane {

// A new file is for its owner alone until it is in place, whatever the
// older file's permissions: the new bytes of a private extract are never
// readable by another user, even through a name given to them for a moment.
constexpr mode_t kWhileWritten = 0600;

// Six random characters of letters and digits.
Text RandomSuffix();

// The first name ".NAME.quorvane-XXXXXX" beside target that name_it can
// make (it gives EEXIST for a taken one), and whose name an ending signal
// is then to remove. Runs with the ending signals blocked.
// The start of every temporary name beside target: ".NAME.quorvane-",
// with this much of the target's name, so that a file left behind by a
// process killed outright says whose it was.
inline constexpr std::size_t kKeptNameBytes = 200;
Text TemporaryStart(const Text& target);

template <typename NameIt>
int TakeTemporaryName(const Text& target, Text& temporary, NameIt name_it) {
  // Taken names are skipped: another run may be writing the same file.
  constexpr int kMostAttempts = 100;
  const Text start = TemporaryStart(target);
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    temporary = start + RandomSuffix();
    if (!FitsPending(temporary)) return ENAMETOOLONG;
    const int error = name_it(temporary);
    if (error == EEXIST) continue;
    if (error == 0) SetPendingTemporary(temporary);
    return error;
  }
  return EEXIST;
}

// Removes the temporary files of the tool's own names beside target that
// a process killed outright left: this user's regular files whose lock no
// process holds (a run holds its temporary file's lock until it is gone).
void RemoveStaleTemporaries(const Text& target);

// Opens a named temporary file beside the target to hold the new bytes, as
// file.Handle with its name in file.Temporary, locked (file.TemporaryLock)
// until it is renamed; a fresh one is to end with the permissions the
// umask gives (file.FreshMode). Stale temporary files of the target's go
// first.
int CreateNamed(Replacement& file);

// Closes the complete temporary file and puts it in place of the target:
// a fresh one linked in under the target's name, unless another process
// took the name meanwhile, any other renamed over the target. Either way
// the temporary name is gone after it.
int PlaceNamed(Replacement& file);

}  // namespace quorvane

#endif  // QUORVANE_HOST_NAMED_TEMPORARY_H_
