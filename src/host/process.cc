#include "host/process.h"

#include <fcntl.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <csignal>

#include "host/exit_status.h"
#include "host/signal_cleanup.h"

static_assert(quorvane::kBrokenPipeStatus == 128 + SIGPIPE);

namespace quorvane {

namespace {

void HoldIfClosed(int stream, int wrong_way) {
  if (fcntl(stream, F_GETFD) >= 0) return;
  const int held = open("/dev/null", wrong_way);
  if (held >= 0 && held != stream) {
    dup2(held, stream);
    close(held);
  }
}

}  // namespace

void EndByBrokenPipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
  raise(SIGPIPE);
}

void PrepareProcess() {
#if defined(__GLIBC__)
  // The C library's first threshold; set, it no longer moves.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  RemoveTemporaryOnSignals();
  // In order: open() takes the lowest free number.
  HoldIfClosed(STDIN_FILENO, O_WRONLY);
  HoldIfClosed(STDOUT_FILENO, O_RDONLY);
  HoldIfClosed(STDERR_FILENO, O_RDONLY);
}

}  // namespace quorvane
