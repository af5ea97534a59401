#include "host/replacement_target.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include "host/paths.h"

namespace quorvane {

namespace {

// As many links as the system itself follows before it gives ELOOP.
constexpr int kMostLinks = 40;

bool IsSticky(const struct stat& folder) { return (folder.st_mode & S_ISVTX) != 0; }

// The kernel's rule for protected symbolic links (fs.protected_symlinks),
// applied whatever the setting: a link in a sticky folder that anyone may
// write is followed only by its owner, or when the folder's owner owns it
// too. Otherwise another user could lead the run to replace a file of ours.
int CheckLinkMayBeFollowed(const Text& link_path, const struct stat& link, const char*& refusal) {
  struct stat folder;
  if (stat(FolderName(link_path).c_str(), &folder) != 0) return errno;
  const bool shared = IsSticky(folder) && (folder.st_mode & S_IWOTH) != 0;
  if (shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid) {
    refusal = "another user's symbolic link in a shared folder with the sticky bit";
    return EACCES;
  }
  return 0;
}

// The whole of the symbolic link at path. A link that fills the buffer
// may have been cut off (it may have grown since lstat, and the system's
// own links give no size), so it is read again into a larger one.
int ReadLink(const Text& path, const struct stat& info, Text& link) {
  for (std::size_t room = static_cast<std::size_t>(info.st_size) + 1;; room *= 2) {
    link.assign(room, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) < room) {
      link.resize(static_cast<std::size_t>(length));
      return 0;
    }
    if (room > PATH_MAX) return ENAMETOOLONG;
  }
}

}  // namespace

Text FolderName(const Text& path) {
  const Text folder = FolderOf(path);
  return folder.empty() ? Text(".") : folder;
}

int FollowLinks(const Text& path, Text& target, struct stat& info, bool& exists,
                const char*& refusal) {
  target = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    if (lstat(target.c_str(), &info) != 0) {
      exists = false;
      return errno == ENOENT ? 0 : errno;
    }
    exists = true;
    if (!S_ISLNK(info.st_mode)) return 0;
    if (const int error = CheckLinkMayBeFollowed(target, info, refusal)) return error;
    Text link;
    if (const int error = ReadLink(target, info, link)) return error;
    target = !link.empty() && link.front() == '/' ? link : FolderOf(target) + link;
  }
  return ELOOP;
}

// In a sticky folder only the owner of a file, or of the folder, may
// rename another over it.
int CheckFolderTakesReplacement(const Text& target, const struct stat& older,
                                const char*& refusal) {
  const Text folder_name = FolderName(target);
  if (faccessat(AT_FDCWD, folder_name.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  const uid_t user = geteuid();
  const bool privileged = user == 0;
  if (older.st_uid == user || privileged)
    return 0;  // the sticky bit allows it, whatever the folder
  struct stat folder;
  if (stat(folder_name.c_str(), &folder) != 0) return errno;
  if (!IsSticky(folder) || folder.st_uid == user) return 0;
  refusal = "another user's file in a folder with the sticky bit";
  return EPERM;
}

}  // namespace quorvane
