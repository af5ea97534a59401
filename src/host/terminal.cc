#include "host/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/signal_cleanup.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

constexpr char kEscape = '\x1b';
// How long the rest of an escape sequence may take to follow its Escape
// before the Escape is a key of its own.
constexpr int kSequenceWaitMs = 50;
// How often the size of the terminal is looked at while a key is awaited:
// a resize is seen without a signal handler, which would need state of
// its own.
constexpr int kResizeLookMs = 200;

// The bytes of the character that starts with lead.
std::size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The length of the escape sequence at the start of bytes, or 0 while it
// is not complete: ESC [ or ESC O, parameters, and a final byte.
std::size_t SequenceLength(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  if (bytes[1] != '[' && bytes[1] != 'O') return 1;  // Escape, then another key
  for (std::size_t at = 2; at < bytes.size(); ++at) {
    if (bytes[at] >= 0x40 && bytes[at] <= 0x7E) return at + 1;
  }
  return 0;
}

}  // namespace

bool HasTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

TerminalSize SizeOfTerminal() {
  TerminalSize size;
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0) {
    size.Columns = window.ws_col;
    if (window.ws_row > 0) size.Rows = window.ws_row;
  }
  return size;
}

int KeyMode::Enter() {
  if (Entered_) return 0;
  if (tcgetattr(STDIN_FILENO, &Saved_) != 0) return errno;
  termios keys = Saved_;
  keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  RestoreTerminalOnSignals(Saved_);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0) {
    const int error = errno;
    ForgetTerminalMode();
    return error;
  }
  Entered_ = true;
  return 0;
}

void KeyMode::Leave() {
  if (!Entered_) return;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &Saved_);
  ForgetTerminalMode();
  Entered_ = false;
}

int KeyReader::Fetch(bool wait) {
  if (!wait) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (poll(&ready, 1, kSequenceWaitMs) <= 0) return EAGAIN;
  }
  char bytes[256];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got > 0) {
      Pending_.append(bytes, static_cast<std::size_t>(got));
      return 0;
    }
    if (got == 0) return ENODATA;
    if (errno != EINTR) return errno;
  }
}

int KeyReader::Next(Text& key) {
  while (Pending_.empty()) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (poll(&ready, 1, kResizeLookMs) != 0) {
      if (const int error = Fetch(true)) return error;
      break;
    }
    const TerminalSize now = SizeOfTerminal();
    if (now.Columns != Size_.Columns || now.Rows != Size_.Rows) {
      Size_ = now;
      key.clear();
      return 0;
    }
  }
  std::size_t length = CharacterLength(static_cast<unsigned char>(Pending_.front()));
  if (Pending_.front() == kEscape) {
    while ((length = SequenceLength(Pending_)) == 0) {
      if (Fetch(false) != 0) {
        length =
            Pending_.size() == 1 ? 1 : Pending_.size();  // Escape alone, or a sequence cut short
        break;
      }
    }
  }
  length = std::min(length, Pending_.size());
  key = Pending_.substr(0, length);
  Pending_.erase(0, length);
  return 0;
}

int WriteScreen(std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); }

}  // namespace quorvane
