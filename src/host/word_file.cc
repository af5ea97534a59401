#include "host/word_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "host/write_all.h"

namespace quorvane {

namespace {

// The folder of path, with its final "/", as a full path where it can be
// had, else as given.
Text FolderOf(const Text& path) {
  const std::size_t slash = path.rfind('/');
  const Text folder = slash == Text::npos ? Text(".") : path.substr(0, slash + 1);
  const std::unique_ptr<char, decltype(&free)> full(realpath(folder.c_str(), nullptr), &free);
  if (full == nullptr) return folder == "." ? Text() : folder;
  const Text resolved = full.get();
  return resolved == "/" ? resolved : resolved + "/";
}

bool EndsWithoutLineEnd(int handle) {
  char last = '\n';
  struct stat info;
  if (fstat(handle, &info) != 0 || info.st_size == 0) return false;
  return pread(handle, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

}  // namespace

Text ProjectWordFileOf(const Text& source_path) {
  const Text own = FolderOf(source_path);
  for (Text folder = own; !folder.empty();) {
    const Text candidate = folder + Text(kProjectWordFile);
    if (access(candidate.c_str(), F_OK) == 0) return candidate;
    if (folder == "/") break;
    folder = folder.substr(0, folder.rfind('/', folder.size() - 2) + 1);
  }
  return own + Text(kProjectWordFile);
}

int AddWordLine(const Text& path, std::string_view word) {
  const int handle = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (handle < 0) return errno;
  Text line = EndsWithoutLineEnd(handle) ? "\n" : "";
  line.append(word).append("\n");
  int error = WriteAll(handle, line);
  if (close(handle) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace quorvane
