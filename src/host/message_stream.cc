#include "host/message_stream.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane {

InputState WaitForInput(int milliseconds, int& error) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    const int ready = poll(&input, 1, milliseconds);
    if (ready > 0) return InputState::kReady;  // bytes, or the end (POLLHUP)
    if (ready == 0) return InputState::kQuiet;
    if (errno != EINTR) {
      error = errno;
      return InputState::kFailed;
    }
  }
}

long ReadInput(Text& bytes, int& error) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got >= 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      return static_cast<long>(got);
    }
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

bool ProcessRuns(std::int64_t pid) {
  if (pid <= 0) return true;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace quorvane
