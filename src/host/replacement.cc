#include "host/replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "host/write_all.h"

namespace quorvane {

namespace {

// As many links as the system itself follows before it gives ELOOP.
constexpr int kMostLinks = 40;
// A temporary name starts with this much of the target's name, so that a
// file left behind by a process killed outright says whose it was.
constexpr std::size_t kKeptNameBytes = 200;
// Taken names are skipped: another run may be writing the same extract.
constexpr int kMostAttempts = 100;

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the signal handler removes. A handler can reach nothing but static
// storage, so this is the one place the program keeps state outside the
// run's own structs. It is changed only while the ending signals are
// blocked, so the handler never sees it half written.
char pending_temporary[PATH_MAX];
volatile std::sig_atomic_t has_pending_temporary = 0;
// The terminal's mode to put back, in the same way.
termios terminal_mode;
volatile std::sig_atomic_t has_terminal_mode = 0;

extern "C" void RemovePendingAndEnd(int signal_number) {
  // Only async-signal-safe calls here.
  if (has_pending_temporary) unlink(pending_temporary);
  if (has_terminal_mode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal_mode);
    constexpr char kPlainScreen[] = "\x1b[0m\r\n";
    [[maybe_unused]] const ssize_t ignored = write(STDOUT_FILENO, kPlainScreen, sizeof kPlainScreen - 1);
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);  // delivered, with its usual effect, on return
}

// Holds off the ending signals for as long as it lives.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
    sigprocmask(SIG_BLOCK, &ending, &before_);
  }
  ~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

// Call with the ending signals blocked.
void SetPending(const Text& temporary) {
  temporary.copy(pending_temporary, temporary.size());
  pending_temporary[temporary.size()] = '\0';
  has_pending_temporary = 1;
}

// Call with the ending signals blocked.
void ClearPending() { has_pending_temporary = 0; }

// The folder part of a path, with its final "/"; empty for a bare name.
Text FolderOf(const Text& path) {
  const std::size_t slash = path.rfind('/');
  return slash == Text::npos ? Text() : path.substr(0, slash + 1);
}

// Follows the symbolic links of path to the file they end at, which may
// not exist yet. Sets exists and, when it does, info.
int FollowLinks(const Text& path, Text& target, struct stat& info, bool& exists) {
  target = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    if (lstat(target.c_str(), &info) != 0) {
      exists = false;
      return errno == ENOENT ? 0 : errno;
    }
    exists = true;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    link.resize(static_cast<std::size_t>(length));
    target = !link.empty() && link.front() == '/' ? link : FolderOf(target) + link;
  }
  return ELOOP;
}

int OpenDirectly(const Text& target, Replacement& file) {
  const int handle = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  file.handle = handle;
  file.target = target;
  return 0;
}

// Gives the new file the older one's owner and permission bits. The owner
// is a courtesy the system may refuse to anyone but its superuser.
int TakeOverAttributes(int handle, const struct stat& older) {
  if (older.st_uid != geteuid() || older.st_gid != getegid()) {
    [[maybe_unused]] const int ignored = fchown(handle, older.st_uid, older.st_gid);
  }
  return fchmod(handle, older.st_mode & 07777) == 0 ? 0 : errno;
}

// Creates temporary, which must not exist, for target, with the permission
// bits mode (less the umask), and makes it the file a signal removes.
// Returns 0, or the system's error code.
int CreateExclusively(const Text& temporary, const Text& target, mode_t mode, Replacement& file) {
  if (temporary.size() >= sizeof pending_temporary) return ENAMETOOLONG;
  const EndingSignalsBlocked blocked;
  const int handle = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (handle < 0) return errno;
  SetPending(temporary);
  file.handle = handle;
  file.target = target;
  file.temporary = temporary;
  return 0;
}

int CreateTemporary(const Text& target, const struct stat& older, mode_t mode, Replacement& file) {
  const Text folder = FolderOf(target);
  const Text start = folder + "." + target.substr(folder.size(), kKeptNameBytes) + ".quorvane-";
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    const int error = CreateExclusively(start + std::to_string(attempt), target, mode, file);
    if (error == EEXIST) continue;
    if (error != 0) return error;
    const int attributes_error = TakeOverAttributes(file.handle, older);
    if (attributes_error != 0) AbandonReplacement(file);
    return attributes_error;
  }
  return EEXIST;
}

// Whether a new file may be made in the folder of target: checked before
// anything is compared, so that an extract that cannot be replaced is
// refused at once, as one that cannot be created is.
int CheckFolderWritable(const Text& target) {
  const Text folder = FolderOf(target);
  const char* const name = folder.empty() ? "." : folder.c_str();
  return faccessat(AT_FDCWD, name, W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int CompareWithOlder(const Text& target, const struct stat& older, Replacement& file) {
  const int handle = open(target.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  file.handle = handle;
  file.target = target;
  file.comparing = true;
  file.matched = 0;
  file.older = older;
  return 0;
}

// Reads up to count bytes at offset at of the file, as ReadBytes reads on;
// got is 0 at its end.
int ReadAt(int handle, char* into, std::size_t count, off_t at, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t read_count = pread(handle, into, count, at);
    if (read_count >= 0) {
      got = static_cast<std::size_t>(read_count);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

// Copies the first count bytes of the file from into the file into.
int CopyFirstBytes(int from, int into, off_t count) {
  char chunk[64 * 1024];
  for (off_t at = 0; at < count;) {
    const auto want = static_cast<std::size_t>(std::min<off_t>(count - at, sizeof chunk));
    std::size_t got = 0;
    if (const int error = ReadAt(from, chunk, want, at, got)) return error;
    if (got == 0) return EIO;  // the older file shrank under us
    if (const int error = WriteAll(into, std::string_view(chunk, got))) return error;
    at += static_cast<off_t>(got);
  }
  return 0;
}

// The bytes stop matching the older file: from here on they are written,
// to a temporary file that starts with the matched bytes.
int StopComparing(Replacement& file) {
  const int older = file.handle;
  file.handle = -1;
  file.comparing = false;
  int error = CreateTemporary(file.target, file.older, 0666, file);
  if (error == 0) error = CopyFirstBytes(older, file.handle, file.matched);
  close(older);
  return error;
}

// How many of the first bytes of a and b are the same. Mostly all are, and
// memcmp tells that fastest; the first difference is looked for only once.
std::size_t SameBytes(std::string_view a, std::string_view b) {
  if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return a.size();
  const auto [in_a, in_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(in_a - a.begin());
}

// Whether the older file holds more bytes than were matched.
int HasMoreBytes(const Replacement& file, bool& more) {
  char byte;
  std::size_t got = 0;
  const int error = ReadAt(file.handle, &byte, 1, file.matched, got);
  more = got > 0;
  return error;
}

// The new bytes are the older file's, all of them: it stays as it is, and
// only its times say that it was made again.
int KeepOlder(Replacement& file) {
  int error = futimens(file.handle, nullptr) == 0 ? 0 : errno;
  if (close(file.handle) != 0 && error == 0) error = errno;
  file = Replacement();
  return error;
}

}  // namespace

int WriteReplacement(Replacement& file, std::string_view bytes) {
  while (file.comparing && !bytes.empty()) {
    char older[64 * 1024];
    const std::size_t want = std::min(bytes.size(), sizeof older);
    std::size_t got = 0;
    if (const int error = ReadAt(file.handle, older, want, file.matched, got)) return error;
    const std::size_t same = SameBytes(std::string_view(older, got), bytes.substr(0, want));
    file.matched += static_cast<off_t>(same);
    bytes.remove_prefix(same);
    if (same < want) {
      if (const int error = StopComparing(file)) return error;
    }
  }
  return WriteAll(file.handle, bytes);
}

int BeginReplacement(const Text& path, Replacement& file) {
  file = Replacement();
  Text target;
  struct stat info;
  bool exists = false;
  if (const int error = FollowLinks(path, target, info, exists)) return error;
  if (!exists) return CreateExclusively(target, target, 0666, file);
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return OpenDirectly(target, file);
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  if (const int error = CheckFolderWritable(target)) return error;
  return CompareWithOlder(target, info, file);
}

int BeginRewrite(const Text& target, const struct stat& older, Replacement& file) {
  file = Replacement();
  return CreateTemporary(target, older, 0600, file);
}

int FinishReplacement(Replacement& file) {
  if (file.handle < 0) return 0;
  if (file.comparing) {
    bool more = false;
    int error = HasMoreBytes(file, more);
    if (error == 0 && !more) return KeepOlder(file);
    if (error == 0) error = StopComparing(file);
    if (error != 0) {
      AbandonReplacement(file);
      return error;
    }
  }
  const int handle = file.handle;
  file.handle = -1;
  int error = close(handle) == 0 ? 0 : errno;
  if (file.temporary.empty()) return error;
  if (error == 0 && file.temporary == file.target) {
    // A new file is complete: a signal that comes before this still
    // removes it, and the folder is as it was.
    ClearPending();
    file.temporary.clear();
    return 0;
  }
  // Signals wait until the name is forgotten: once renamed, the temporary
  // name is free for another run to take, and the handler must not remove
  // what that run writes there.
  const EndingSignalsBlocked blocked;
  if (error == 0 && rename(file.temporary.c_str(), file.target.c_str()) != 0) error = errno;
  if (error != 0) unlink(file.temporary.c_str());
  ClearPending();
  file.temporary.clear();
  return error;
}

void AbandonReplacement(Replacement& file) {
  if (file.handle < 0) return;
  close(file.handle);
  file.handle = -1;
  file.comparing = false;
  if (file.temporary.empty()) return;
  const EndingSignalsBlocked blocked;
  unlink(file.temporary.c_str());
  ClearPending();
  file.temporary.clear();
}

void RestoreTerminalOnSignals(const termios& saved) {
  const EndingSignalsBlocked blocked;
  terminal_mode = saved;
  has_terminal_mode = 1;
}

void ForgetTerminalMode() {
  const EndingSignalsBlocked blocked;
  has_terminal_mode = 0;
}

void RemoveTemporaryOnSignals() {
  struct sigaction action = {};
  action.sa_handler = RemovePendingAndEnd;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kEndingSignals) sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : kEndingSignals) {
    struct sigaction before;
    if (sigaction(signal_number, nullptr, &before) != 0) continue;
    if (before.sa_handler == SIG_IGN) continue;  // as nohup and shells leave them
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace quorvane
