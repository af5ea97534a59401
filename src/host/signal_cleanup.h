// The cleanup a signal that ends the run does first: the temporary file
// being written is removed, so that a folder holds no part of an extract.
//
// A handler can reach nothing but static storage, so the name it removes
// is the one piece of state the program keeps outside the run's own
// structs. It is changed only while the ending signals are blocked, so the
// handler never sees it half written.
#ifndef QUORVANE_HOST_SIGNAL_CLEANUP_H_
#define QUORVANE_HOST_SIGNAL_CLEANUP_H_

#include <signal.h>
#include <termios.h>

#include "text/text.h"

namespace quorvane {

// Makes every catchable signal whose default action ends the process
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGXCPU, the
// real-time ones, ...), and the signals of a crash (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT, ...), remove the temporary file being written
// before they end the process by their default action. SIGPIPE and SIGXFSZ
// are left to PrepareProcess. A signal the process was started with
// ignored stays ignored.
void RemoveTemporaryOnSignals();

// Holds off the ending signals (not those of a crash) for as long as it
// lives.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked();
  ~EndingSignalsBlocked();
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t Before_;
};

// Whether a path this long can be handed to the handler.
bool FitsPending(const Text& path);

// Makes path the file an ending signal removes. Call with the ending
// signals blocked, and with a path that fits.
void SetPendingTemporary(const Text& path);

// No file is to be removed any more. Call with the ending signals blocked.
void ClearPendingTemporary();

// Makes the ending signals also put the terminal of standard input back in
// the mode saved, and its screen's colours back, before they end the
// process: a dialogue at a terminal changes its mode. ForgetTerminalMode
// stops that, once the mode is back.
void RestoreTerminalOnSignals(const termios& saved);
void ForgetTerminalMode();

}  // namespace quorvane

#endif  // QUORVANE_HOST_SIGNAL_CLEANUP_H_
