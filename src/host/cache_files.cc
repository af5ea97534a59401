#include "host/cache_files.h"

#include <sys/stat.h>

#include <cerrno>

#include "host/environment.h"
#include "host/files.h"
#include "host/read_bytes.h"
#include "host/replacement.h"
#include "host/small_files.h"

namespace quorvane {

namespace {

Text InFolder(const Text& folder, std::string_view name) {
  Text path = folder;
  if (!path.ends_with('/')) path += '/';
  path += name;
  return path;
}

// Each missing folder of path, from the top down.
int MakeFolders(const Text& path) {
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const Text folder = path.substr(0, end);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (end == Text::npos) return IsFolder(folder) ? 0 : ENOTDIR;
  }
}

}  // namespace

Text CacheFolderName() {
  const Text xdg = EnvironmentValue("XDG_CACHE_HOME");
  if (xdg.starts_with('/')) return InFolder(xdg, "quorvane");
  const Text home = EnvironmentValue("HOME");
  if (!home.starts_with('/')) return "";
  return InFolder(home, ".cache/quorvane");
}

Text CacheFolder() {
  const Text folder = CacheFolderName();
  return !folder.empty() && IsFolder(folder) ? folder : Text();
}

int ReadCacheFile(const Text& folder, std::string_view name, std::size_t most, CacheBytes& bytes) {
  const Text path = InFolder(folder, name);
  bool regular = false;
  std::uint64_t size = 0;
  if (const int error = ExamineFile(path, regular, size)) return error;
  if (!regular) return EINVAL;
  if (size > most) return EFBIG;
  SourceFile file;
  if (const int error = OpenSource(path, file)) return error;
  const std::size_t wanted = static_cast<std::size_t>(size);
  bytes.Words = std::make_unique_for_overwrite<std::uint64_t[]>(wanted / 8 + 1);
  std::size_t got = 0;
  int error = ReadBytes(file.Handle, reinterpret_cast<char*>(bytes.Words.get()), wanted, got);
  CloseSource(file);
  if (error == 0 && got != wanted) error = EIO;  // cut short while read
  bytes.Size = error == 0 ? got : 0;
  return error;
}

int WriteCacheFile(const Text& folder, std::string_view name,
                   const std::vector<std::string_view>& parts) {
  if (folder.empty()) return ENOENT;
  if (const int error = MakeFolders(folder)) return error;
  Replacement file;
  if (const int error = BeginReplacement(InFolder(folder, name), file)) return error;
  for (const std::string_view part : parts) {
    if (const int error = WriteReplacement(file, part)) {
      AbandonReplacement(file);
      return error;
    }
  }
  return FinishReplacement(file);
}

}  // namespace quorvane
