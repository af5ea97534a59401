// The entries of the folders a run looks into, by their upper-cased names.
//
// A DOS name that does not exist as spelled is found by looking through
// its folder for an entry equal to it ignoring case. A run over a
// collection names thousands of files in one folder, and listing the
// folder again for each of them made such a run grow with the square of
// the files. So a run lists each folder at most once and tells the index
// about every file it creates there. Folders are told apart by device and
// inode, so that two spellings of one folder share one listing; each
// spelling is looked up once.
#ifndef QUORVANE_HOST_FOLDER_INDEX_H_
#define QUORVANE_HOST_FOLDER_INDEX_H_

#include <sys/types.h>

#include <map>
#include <utility>
#include <vector>

#include "text/text.h"

namespace quorvane {

// One folder's entries, each under its upper-cased name.
using FolderListing = std::map<Text, std::vector<Text>>;

struct FolderIndex {
  using FolderKey = std::pair<dev_t, ino_t>;
  std::map<FolderKey, FolderListing> Folders;
  std::map<Text, FolderKey> Keys;  // each folder path asked for: its folder
};

// The entries of folder (a path ending in "/", or empty for the current
// folder) equal to name ignoring ASCII letter case, in byte order. The
// folder is listed on the first call for it; a folder that cannot be
// listed has no entries.
std::vector<Text> EntriesMatching(FolderIndex& index, const Text& folder, const Text& name);

// Adds the file at path, which the run has just created, to the listing of
// its folder when that folder has been listed.
void NoteCreated(FolderIndex& index, const Text& path);

}  // namespace quorvane

#endif  // QUORVANE_HOST_FOLDER_INDEX_H_
