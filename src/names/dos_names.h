// DOS file names on a POSIX disk.
//
// Sources written for DOS name their files without regard to case, and the
// comments switch upper-cases the name it is given, so a name typed as
// FOO.BAS has to find foo.bas. "\" separates folders as "/" does.
#ifndef QUORVANE_NAMES_DOS_NAMES_H_
#define QUORVANE_NAMES_DOS_NAMES_H_

#include <vector>

#include "host/folder_index.h"
#include "text/text.h"

namespace quorvane {

struct DosName {
  Text Path;  // the name to hand to the system
  // When a part matches several entries ignoring case: those entries, in
  // order, and path is not to be used.
  std::vector<Text> Matches;
};

// Maps a DOS name to a path: each part that does not exist as spelled is
// replaced by the one entry of its folder that matches it ignoring ASCII
// letter case. A part that matches nothing is kept as spelled; a part that
// matches several entries is refused, since guessing could open the wrong
// file. Folders are looked through with the run's index, which lists each
// at most once; a name that exists as spelled needs no listing.
DosName ResolveDosName(const Text& name, FolderIndex& index);

}  // namespace quorvane

#endif  // QUORVANE_NAMES_DOS_NAMES_H_
