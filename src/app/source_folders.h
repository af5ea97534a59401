// The names of a check, a fix or a template run made into sources: a name
// that is a folder, where no source of that name is (NAME.BAS), stands for
// the BASIC sources below it (walk/source_walk.h); every source, named or
// walked, that an exclude glob of the settings in force for it matches is
// left out, as a pre-commit hook that names its files expects.
#ifndef QUORVANE_APP_SOURCE_FOLDERS_H_
#define QUORVANE_APP_SOURCE_FOLDERS_H_

#include <vector>

#include "check/check_options.h"
#include "text/text.h"

namespace quorvane {

// Replaces names by the sources they stand for, with options.Search (which
// must be set) for the settings. The --exclude globs of options.Given are
// taken from the current folder. Returns false, having said why, when a
// folder could not be read; the rest are still taken.
bool ExpandSourceFolders(CheckOptions& options, std::vector<Text>& names);

}  // namespace quorvane

#endif  // QUORVANE_APP_SOURCE_FOLDERS_H_
