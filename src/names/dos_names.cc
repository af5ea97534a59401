#include "names/dos_names.h"

#include <sys/stat.h>

#include <algorithm>

namespace quorvane {

namespace {

bool Exists(const Text& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Each part of spelled, between "/", found as it is or ignoring case.
DosName ResolveParts(const Text& spelled, FolderIndex& index) {
  DosName resolved;
  std::size_t from = 0;
  for (;;) {
    const std::size_t slash = spelled.find('/', from);
    const Text part = spelled.substr(from, slash - from);
    const Text folder = resolved.Path;
    Text chosen = part;
    if (!part.empty() && part != "." && part != ".." && !Exists(folder + part)) {
      const std::vector<Text> matches = EntriesMatching(index, folder, part);
      if (matches.size() == 1) chosen = matches.front();
      if (matches.size() > 1) {
        resolved.Matches = matches;
        return resolved;
      }
    }
    resolved.Path += chosen;
    if (slash == Text::npos) return resolved;
    resolved.Path += '/';
    from = slash + 1;
  }
}

}  // namespace

DosName ResolveDosName(const Text& name, FolderIndex& index, Backslash backslash) {
  if (name.find('\\') == Text::npos) return ResolveParts(name, index);
  DosName as_bytes = ResolveParts(name, index);
  if (backslash == Backslash::kOrdinary || !as_bytes.Matches.empty() || Exists(as_bytes.Path))
    return as_bytes;
  Text spelled = name;
  std::replace(spelled.begin(), spelled.end(), '\\', '/');
  return ResolveParts(spelled, index);
}

}  // namespace quorvane
