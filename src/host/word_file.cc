#include "host/word_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/project_folders.h"
#include "host/replacement_target.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

bool EndsWithoutLineEnd(int handle) {
  char last = '\n';
  struct stat info;
  if (fstat(handle, &info) != 0 || info.st_size == 0) return false;
  return pread(handle, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

bool Exists(const Text& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

Text InFolder(const Text& folder) {
  return folder + (folder == "/" ? "" : "/") + Text(kProjectWordFile);
}

// The kernel's rule for protected regular files (fs.protected_regular),
// whatever the setting: another user's file in a folder anyone may write,
// with the sticky bit, is not opened to write by any but its folder's owner.
int CheckFileMayBeWritten(const Text& target, const struct stat& file, const char*& refusal) {
  struct stat folder;
  if (stat(FolderName(target).c_str(), &folder) != 0) return errno;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (shared && file.st_uid != geteuid() && file.st_uid != folder.st_uid) {
    refusal = "another user's file in a shared folder with the sticky bit";
    return EACCES;
  }
  return 0;
}

// Opens the word file to add to, as the rules above allow.
int OpenToAdd(const Text& path, int& handle, const char*& refusal) {
  Text target;
  struct stat info;
  bool exists = false;
  if (const int error = FollowLinks(path, target, info, exists, refusal)) return error;
  if (exists && !S_ISREG(info.st_mode)) return EINVAL;
  if (exists) {
    if (const int error = CheckFileMayBeWritten(target, info, refusal)) return error;
  }
  // O_EXCL where there was nothing: a link put there meanwhile, dangling
  // or not, is never followed to make a file.
  const int flags =
      O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL);
  handle = open(target.c_str(), flags, 0666);
  if (handle < 0) return errno == ELOOP ? EACCES : errno;
  int error = fstat(handle, &info) == 0 ? 0 : errno;
  if (error == 0 && !S_ISREG(info.st_mode)) error = EINVAL;  // a FIFO with a reader, say
  if (error != 0) {
    close(handle);
    handle = -1;
  }
  return error;
}

}  // namespace

Text ProjectWordFileOf(const Text& source_path) {
  const std::vector<Text> folders = FoldersUpToRepository(source_path);
  if (folders.empty()) return Text(kProjectWordFile);
  for (const Text& folder : folders) {
    if (Exists(InFolder(folder))) return InFolder(folder);
  }
  const Text& top = folders.back();
  const bool repository = Exists(top + (top == "/" ? "" : "/") + ".git");
  return InFolder(repository ? top : folders.front());
}

int AddWordLine(const Text& path, std::string_view word, const char*& refusal) {
  AddedLine added;
  return AddWordLine(path, word, refusal, added);
}

int AddWordLine(const Text& path, std::string_view word, const char*& refusal, AddedLine& added) {
  refusal = nullptr;
  added = AddedLine();
  added.Path = path;
  added.Made = !Exists(path);
  int handle = -1;
  if (const int error = OpenToAdd(path, handle, refusal)) return error;
  struct stat info;
  if (fstat(handle, &info) == 0) added.SizeBefore = info.st_size;
  Text line = EndsWithoutLineEnd(handle) ? "\n" : "";
  line.append(word).append("\n");
  int error = WriteAll(handle, line);
  added.Bytes = std::move(line);
  if (close(handle) != 0 && error == 0) error = errno;
  return error;
}

int TakeBackWordLine(const AddedLine& added, const char*& refusal) {
  refusal = nullptr;
  Text target;
  struct stat info;
  bool exists = false;
  if (const int error = FollowLinks(added.Path, target, info, exists, refusal)) return error;
  if (!exists) return ENOENT;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  if (const int error = CheckFileMayBeWritten(target, info, refusal)) return error;
  const int handle = open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return errno == ELOOP ? EACCES : errno;
  int error = fstat(handle, &info) == 0 ? 0 : errno;
  const auto size = static_cast<off_t>(added.SizeBefore + added.Bytes.size());
  Text tail(added.Bytes.size(), '\0');
  if (error == 0 && (!S_ISREG(info.st_mode) || info.st_size != size ||
                     pread(handle, tail.data(), tail.size(), added.SizeBefore) !=
                         static_cast<ssize_t>(tail.size()) ||
                     tail != added.Bytes)) {
    error = ESTALE;
  }
  const bool remove = error == 0 && added.Made && added.SizeBefore == 0;
  if (error == 0 && !remove && ftruncate(handle, added.SizeBefore) != 0) error = errno;
  if (error == 0 && remove && unlink(target.c_str()) != 0) error = errno;
  if (close(handle) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace quorvane
