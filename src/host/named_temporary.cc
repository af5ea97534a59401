#include "host/named_temporary.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <random>

namespace quorvane {

Text RandomSuffix() {
  static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t kCount = sizeof kCharacters - 1;
  unsigned char random[6];
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    std::random_device device;  // the system's other source, should that one fail
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(device());
  }
  Text suffix;
  for (const unsigned char byte : random) suffix += kCharacters[byte % kCount];
  return suffix;
}

int CreateNamed(Replacement& file) {
  if (file.Fresh) {
    const mode_t mask = umask(0);
    umask(mask);
    file.FreshMode = 0666 & ~mask;
  }
  const EndingSignalsBlocked blocked;
  int handle = -1;
  Text temporary;
  const int error = TakeTemporaryName(file.Target, temporary, [&handle](const Text& name) {
    handle = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kWhileWritten);
    return handle < 0 ? errno : 0;
  });
  if (error != 0) return error;
  file.Handle = handle;
  file.Temporary = temporary;
  return 0;
}

// Signals wait until the temporary name is gone and forgotten.
int PlaceNamed(Replacement& file) {
  const EndingSignalsBlocked blocked;
  int error = close(file.Handle) == 0 ? 0 : errno;
  bool linked = false;
  if (error == 0 && file.Fresh) {
    linked = link(file.Temporary.c_str(), file.Target.c_str()) == 0;
    if (!linked && errno != EEXIST) error = errno;
  }
  if (error == 0 && !linked && rename(file.Temporary.c_str(), file.Target.c_str()) != 0) error = errno;
  if (linked || error != 0) unlink(file.Temporary.c_str());
  ClearPendingTemporary();
  file.Temporary.clear();
  if (error == 0 && stat(file.Target.c_str(), &file.Placed) != 0) error = errno;
  return error;
}

}  // namespace quorvane
