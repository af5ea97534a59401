#include "host/folder_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "host/paths.h"

namespace quorvane {

namespace {

const char* FolderPath(const Text& folder) { return folder.empty() ? "." : folder.c_str(); }

FolderListing ListFolder(const Text& folder) {
  FolderListing listing;
  DIR* dir = opendir(FolderPath(folder));
  if (dir == nullptr) return listing;
  while (const dirent* entry = readdir(dir)) {
    listing[UpperText(entry->d_name)].push_back(entry->d_name);
  }
  closedir(dir);
  for (auto& [upper, names] : listing) std::sort(names.begin(), names.end());
  return listing;
}

// Finds the folder at path (as in EntriesMatching). Returns false when
// there is none.
bool KeyOf(FolderIndex& index, const Text& folder, FolderIndex::FolderKey& key) {
  const auto known = index.Keys.find(folder);
  if (known != index.Keys.end()) {
    key = known->second;
    return true;
  }
  struct stat info;
  if (stat(FolderPath(folder), &info) != 0) return false;
  key = {info.st_dev, info.st_ino};
  index.Keys.emplace(folder, key);
  return true;
}

}  // namespace

std::vector<Text> EntriesMatching(FolderIndex& index, const Text& folder, const Text& name) {
  FolderIndex::FolderKey key;
  if (!KeyOf(index, folder, key)) return {};
  auto listed = index.Folders.find(key);
  if (listed == index.Folders.end()) {
    listed = index.Folders.emplace(key, ListFolder(folder)).first;
  }
  const auto found = listed->second.find(UpperText(name));
  return found == listed->second.end() ? std::vector<Text>() : found->second;
}

void NoteCreated(FolderIndex& index, const Text& path) {
  const Text folder = FolderOf(path);
  const Text name = path.substr(folder.size());
  FolderIndex::FolderKey key;
  if (!KeyOf(index, folder, key)) return;
  const auto listed = index.Folders.find(key);
  if (listed == index.Folders.end()) return;  // listed later, it will be there
  std::vector<Text>& names = listed->second[UpperText(name)];
  const auto at = std::lower_bound(names.begin(), names.end(), name);
  if (at == names.end() || *at != name) names.insert(at, name);
}

}  // namespace quorvane
