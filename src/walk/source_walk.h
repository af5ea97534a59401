// The BASIC sources of a folder, as the check, the fix and the template
// take a folder named for its sources.
//
// The walk goes down the folder in byte order of the names, a folder's
// entries before the next entry of its parent, so that a walk gives the
// same sources in the same order every time. It takes the files whose
// extension, in any case, is one of the rules' (.bas, .bi and .bm, a QB64
// program's include files, unless told); it never follows a link to a
// folder, and leaves out what starts with "." (unless Hidden; a .git is
// left out in any case), what the repository's .gitignore files and
// .git/info/exclude ignore (unless NoIgnore; libgit2 reads them, as git
// does), and what an exclude glob matches. A glob is relative to its base:
// without "/" it matches a name anywhere below it, with one the path from
// it (a leading "/" only anchors it); a glob that matches a folder leaves
// out all below it.
#ifndef QUORVANE_WALK_SOURCE_WALK_H_
#define QUORVANE_WALK_SOURCE_WALK_H_

#include <functional>
#include <vector>

#include "config/settings.h"
#include "text/text.h"

namespace quorvane {

// The extensions of the sources a walk takes unless told.
inline constexpr const char* kSourceExtensions[] = {"bas", "bi", "bm"};

struct WalkRules {
  std::vector<Text> Extensions;  // without "."; empty: kSourceExtensions
  bool Hidden = false;
  bool NoIgnore = false;
  // The globs that hold in a folder, absolute bases; asked for each folder
  // the walk enters, so that a nearer settings file adds its own.
  std::function<std::vector<ExcludeGlob>(const Text& folder)> ExcludeIn;
};

// Whether a glob of globs matches path, a file's or a folder's, which is
// made absolute (links resolved in its folder part) to be compared with
// their bases.
bool IsExcluded(const Text& path, const std::vector<ExcludeGlob>& globs);

// Adds the sources below folder to sources, each named by folder's name as
// given, a "/" and its path from there. Returns false, having said why,
// when a folder there cannot be read (the others are still walked).
bool WalkSources(const Text& folder, const WalkRules& rules, std::vector<Text>& sources);

}  // namespace quorvane

#endif  // QUORVANE_WALK_SOURCE_WALK_H_
