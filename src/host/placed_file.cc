#include "host/placed_file.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/files.h"

namespace quorvane {

namespace {

// The older file's access control list, where it has more entries than
// its permission bits show, as sed -i and editors keep it.
int CopyAccessList(int from, int into) {
  const int extended = acl_extended_fd(from);
  if (extended < 0) return errno == ENOTSUP ? 0 : errno;
  if (extended == 0) return 0;
  const acl_t list = acl_get_fd(from);
  if (list == nullptr) return errno;
  const int error = acl_set_fd(into, list) == 0 ? 0 : errno;
  acl_free(list);
  return error;
}

// The older file's extended attributes, but those of its permissions
// (the lists above) and those the system keeps for itself, by the rules
// of /etc/xattr.conf.
int CopyExtendedAttributes(const Text& from_name, int from, int into) {
  if (attr_copy_fd(from_name.c_str(), from, nullptr, into, nullptr, nullptr) == 0) return 0;
  return errno == ENOTSUP ? 0 : errno;
}

// The older file, opened to read its lists and attributes from: a
// rewrite's lock holds it open already.
int OpenOlder(const Replacement& file, bool& opened) {
  opened = false;
  if (file.Lock >= 0) return file.Lock;
  const int handle = open(file.Target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  opened = handle >= 0;
  return handle;
}

// Gives the new file the older one's owner, permission bits, access
// control list and extended attributes. An extract's owner is a courtesy
// the system may refuse to anyone but its superuser; a source's must be
// kept, or the rewrite is refused. A file whose owner changed keeps no
// set-user-ID or set-group-ID bit, as cp -p drops them.
int TakeOverAttributes(Replacement& file) {
  const struct stat& older = file.Older;
  bool opened = false;
  const int from = OpenOlder(file, opened);
  int error = 0;
  if (from >= 0) {
    error = CopyAccessList(from, file.Handle);
    if (error == 0) error = CopyExtendedAttributes(file.Target, from, file.Handle);
    if (opened) close(from);
  } else if (file.Options.Stamp != nullptr) {
    error = errno;
  }
  if (error != 0 && file.Options.Stamp == nullptr)
    error = 0;  // an extract is made again from its source
  if (error != 0) return error;
  mode_t mode = older.st_mode & 07777;
  struct stat made;
  if (fstat(file.Handle, &made) != 0) return errno;
  if ((made.st_uid != older.st_uid || made.st_gid != older.st_gid) &&
      fchown(file.Handle, older.st_uid, older.st_gid) != 0) {
    if (file.Options.Stamp != nullptr) {
      file.Outcome = RewriteOutcome::kOwnerNotKept;
      return errno;
    }
    mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  return fchmod(file.Handle, mode) == 0 ? 0 : errno;
}

}  // namespace

int GiveAttributes(Replacement& file) {
  if (!file.Fresh) return TakeOverAttributes(file);
  if (file.Unnamed) return 0;  // made with the umask's permissions
  return fchmod(file.Handle, file.FreshMode) == 0 ? 0 : errno;
}

bool StatPlaced(Replacement& file) {
  if (fstat(file.Handle, &file.Placed) != 0) return false;
  file.PlacedGeneration = GenerationOf(file.Handle);
  return true;
}

bool StatPlacedSince(Replacement& file, const struct stat& before) {
  if (!StatPlaced(file)) return false;
  const struct stat& after = file.Placed;
  file.ChangedOnceInPlace = after.st_size != before.st_size ||
                            after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
                            after.st_mtim.tv_nsec != before.st_mtim.tv_nsec;
  return true;
}

}  // namespace quorvane
