// DOS file names on a POSIX disk.
//
// Sources written for DOS name their files without regard to case, and the
// comments switch upper-cases the name it is given, so a name typed as
// FOO.BAS has to find foo.bas. "\" separates folders as "/" does, but in
// a name that names a file with "\" as a byte of it, as POSIX names may.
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
//
// A name that holds "\" is first read with it as an ordinary byte, and
// only when that names no file with it as "/": a file of the collection
// named "x\..\..\y.bas" is that file, never one two folders up, while a
// name typed as "..\SRC\FOO.BAS" still climbs as written. With
// kOrdinary it is read the first way alone: for a new file beside a
// source that was found so.
enum class Backslash { kEither, kOrdinary };
DosName ResolveDosName(const Text& name, FolderIndex& index,
                       Backslash backslash = Backslash::kEither);

}  // namespace quorvane

#endif  // QUORVANE_NAMES_DOS_NAMES_H_
