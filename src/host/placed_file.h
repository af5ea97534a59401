// The new file of a replacement as it takes the target's place: the owner
// and permissions it is given, and what it is once there.
#ifndef QUORVANE_HOST_PLACED_FILE_H_
#define QUORVANE_HOST_PLACED_FILE_H_

#include "host/replacement.h"

namespace quorvane {

// Gives the complete new file at file.Handle the permissions it is to have
// in place: the older file's permission bits and owner, or a fresh file's
// (file.FreshMode), and an older one's access control list and extended
// attributes. Returns 0, or the system's error code.
int GiveAttributes(Replacement& file);

// Notes what the file at file.Handle is, now that it is in place
// (file.Placed, file.PlacedGeneration). False with errno set on failure.
bool StatPlaced(Replacement& file);

// As StatPlaced, for a new file stated as before when it was still this
// process's alone, before it took its name: once it has a name another
// process may write to it before the stat, and a size or modification
// time that differs from before sets file.ChangedOnceInPlace. (The change
// time cannot tell: the rename itself sets it.)
bool StatPlacedSince(Replacement& file, const struct stat& before);

}  // namespace quorvane

#endif  // QUORVANE_HOST_PLACED_FILE_H_
