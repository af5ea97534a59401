#include "host/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace quorvane {

namespace {

bool SameIgnoringCase(const Text& a, const Text& b) {
  return SameText(UpperText(a), UpperText(b));
}

bool Exists(const Text& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::vector<Text> EntriesMatching(const Text& folder, const Text& part) {
  std::vector<Text> matches;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return matches;
  while (const dirent* entry = readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, part)) matches.push_back(entry->d_name);
  }
  closedir(dir);
  std::sort(matches.begin(), matches.end());
  return matches;
}

}  // namespace

DosName ResolveDosName(const Text& name) {
  Text spelled = name;
  std::replace(spelled.begin(), spelled.end(), '\\', '/');

  DosName resolved;
  std::size_t from = 0;
  for (;;) {
    const std::size_t slash = spelled.find('/', from);
    const Text part = spelled.substr(from, slash - from);
    const Text folder = resolved.path;
    Text chosen = part;
    if (!part.empty() && part != "." && part != ".." &&
        !Exists(folder + part)) {
      const std::vector<Text> matches = EntriesMatching(folder, part);
      if (matches.size() == 1) chosen = matches.front();
      if (matches.size() > 1) {
        resolved.matches = matches;
        return resolved;
      }
    }
    resolved.path += chosen;
    if (slash == Text::npos) return resolved;
    resolved.path += '/';
    from = slash + 1;
  }
}

}  // namespace quorvane
