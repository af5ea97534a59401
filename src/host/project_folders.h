// The folders of a project above a file, where files that hold for the
// whole project (a word list checked in beside the sources) are found.
#ifndef QUORVANE_HOST_PROJECT_FOLDERS_H_
#define QUORVANE_HOST_PROJECT_FOLDERS_H_

#include <vector>

#include "text/text.h"

namespace quorvane {

// The folder of the file at path (the current folder when path names no
// folder) and each folder above it, up to the first that holds an entry
// .git, the top of a repository, or else up to the root: absolute paths
// with links resolved, the nearest first. Empty when the file's folder
// cannot be found.
std::vector<Text> FoldersUpToRepository(const Text& path);

}  // namespace quorvane

#endif  // QUORVANE_HOST_PROJECT_FOLDERS_H_
