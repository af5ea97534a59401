#include "host/project_folders.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <memory>

#include "host/paths.h"

namespace quorvane {

namespace {

bool Exists(const Text& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// The folder above an absolute folder other than the root.
Text Parent(const Text& folder) {
  Text parent = FolderOf(folder);
  if (parent.size() > 1) parent.pop_back();  // the root keeps its "/"
  return parent;
}

}  // namespace

std::vector<Text> FoldersUpToRepository(const Text& path) {
  std::vector<Text> folders;
  const Text folder_part = FolderOf(path);
  const Text start = folder_part.empty() ? "." : folder_part;
  const std::unique_ptr<char, decltype(&free)> real(realpath(start.c_str(), nullptr), &free);
  if (real == nullptr) return folders;
  for (Text folder = real.get();; folder = Parent(folder)) {
    folders.push_back(folder);
    if (folder == "/" || Exists(folder + "/.git")) break;
  }
  return folders;
}

}  // namespace quorvane
