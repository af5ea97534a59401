#include "host/placed_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/files.h"

namespace quorvane {

namespace {

// Gives the new file the older one's owner and permission bits. The owner
// is a courtesy the system may refuse to anyone but its superuser.
int TakeOverAttributes(int handle, const struct stat& older) {
  if (older.st_uid != geteuid() || older.st_gid != getegid()) {
    [[maybe_unused]] const int ignored = fchown(handle, older.st_uid, older.st_gid);
  }
  return fchmod(handle, older.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

int GiveAttributes(const Replacement& file) {
  if (!file.Fresh) return TakeOverAttributes(file.Handle, file.Older);
  if (file.Unnamed) return 0;  // made with the umask's permissions
  return fchmod(file.Handle, file.FreshMode) == 0 ? 0 : errno;
}

bool StatPlaced(Replacement& file) {
  if (fstat(file.Handle, &file.Placed) != 0) return false;
  file.PlacedGeneration = GenerationOf(file.Handle);
  return true;
}

}  // namespace quorvane
