#include "host/project_folders.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <memory>

namespace quorvane {

namespace {

bool Exists(const Text& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

Text FolderOf(const Text& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == Text::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::vector<Text> FoldersUpToRepository(const Text& path) {
  std::vector<Text> folders;
  const std::unique_ptr<char, decltype(&free)> real(realpath(FolderOf(path).c_str(), nullptr), &free);
  if (real == nullptr) return folders;
  for (Text folder = real.get();; folder = FolderOf(folder)) {
    folders.push_back(folder);
    if (folder == "/" || Exists(folder + "/.git")) break;
  }
  return folders;
}

}  // namespace quorvane
