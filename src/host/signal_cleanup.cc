#include "host/signal_cleanup.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>

namespace quorvane {

namespace {

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

char pending_temporary[PATH_MAX];
volatile std::sig_atomic_t has_pending_temporary = 0;

extern "C" void RemovePendingAndEnd(int signal_number) {
  // Only async-signal-safe calls here.
  if (has_pending_temporary) unlink(pending_temporary);
  signal(signal_number, SIG_DFL);
  raise(signal_number);  // delivered, with its usual effect, on return
}

}  // namespace

EndingSignalsBlocked::EndingSignalsBlocked() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
  sigprocmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsBlocked::~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

bool FitsPending(const Text& path) { return path.size() < sizeof pending_temporary; }

void SetPendingTemporary(const Text& path) {
  path.copy(pending_temporary, path.size());
  pending_temporary[path.size()] = '\0';
  has_pending_temporary = 1;
}

void ClearPendingTemporary() { has_pending_temporary = 0; }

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
