#include "host/signal_cleanup.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>

namespace quorvane {

namespace {

// The signals whose default action ends the process and which come from
// outside it: the cleanup runs for each, and they are held off while the
// name it removes changes. SIGPIPE is ignored, so that a reader that goes
// away makes a write fail, and SIGXFSZ too, so that a file-size limit
// does; the real-time signals are added to these at run time.
const int kEndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                              SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL, SIGPWR,  SIGSTKFLT};
// The signals of a fault in the process itself: they cannot be held off,
// and their handler may run at any point, so it makes async-signal-safe
// calls only, as every handler here does.
const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

char pending_temporary[PATH_MAX];
volatile std::sig_atomic_t has_pending_temporary = 0;

// The terminal's mode to put back, in the same way.
termios terminal_mode;
volatile std::sig_atomic_t has_terminal_mode = 0;

extern "C" void RemovePendingAndEnd(int signal_number) {
  if (has_pending_temporary) unlink(pending_temporary);
  if (has_terminal_mode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal_mode);
    constexpr char kPlainScreen[] = "\x1b[0m\r\n";
    [[maybe_unused]] const ssize_t ignored =
        write(STDOUT_FILENO, kPlainScreen, sizeof kPlainScreen - 1);
  }
  // The default action, a core dump where it makes one, once the handler
  // returns: the signal is blocked while it runs.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

sigset_t EndingSet() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    sigaddset(&ending, signal_number);
  }
  return ending;
}

// Installs the handler for signal_number, unless the process was started
// with it ignored (as nohup and shells leave some), which it stays.
void Handle(int signal_number, const struct sigaction& action) {
  struct sigaction before;
  if (sigaction(signal_number, nullptr, &before) != 0) return;
  if (before.sa_handler == SIG_IGN) return;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

EndingSignalsBlocked::EndingSignalsBlocked() {
  const sigset_t ending = EndingSet();
  sigprocmask(SIG_BLOCK, &ending, &Before_);
}

EndingSignalsBlocked::~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &Before_, nullptr); }

bool FitsPending(const Text& path) { return path.size() < sizeof pending_temporary; }

void SetPendingTemporary(const Text& path) {
  path.copy(pending_temporary, path.size());
  pending_temporary[path.size()] = '\0';
  has_pending_temporary = 1;
}

void ClearPendingTemporary() { has_pending_temporary = 0; }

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
  action.sa_mask = EndingSet();  // no second cleanup while one runs
  for (const int signal_number : kEndingSignals) Handle(signal_number, action);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    Handle(signal_number, action);
  }
  for (const int signal_number : kCrashSignals) Handle(signal_number, action);
}

}  // namespace quorvane
