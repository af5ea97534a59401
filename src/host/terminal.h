// The terminal of a dialogue: keys read one at a time without echo, and a
// screen drawn with plain ANSI sequences, which every terminal emulator in
// use understands (no curses, no terminal database).
#ifndef QUORVANE_HOST_TERMINAL_H_
#define QUORVANE_HOST_TERMINAL_H_

#include <termios.h>

#include <string_view>

#include "text/text.h"

namespace quorvane {

// Whether standard input and standard output are both a terminal.
bool HasTerminal();

struct TerminalSize {
  std::size_t Columns = 80;
  std::size_t Rows = 24;
};

// The size of the terminal on standard output; 80 by 24 when it says none.
TerminalSize SizeOfTerminal();

// While entered, the terminal hands over each key as it is typed, and
// shows none. Ctrl-C still ends the run: the mode is put back by the
// signal cleanup then, and by Leave or the destructor on any other way out.
class KeyMode {
 public:
  KeyMode() = default;
  ~KeyMode() { Leave(); }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

  // Keys typed before Enter count; those not read by Leave are dropped, so
  // that they do not go to the shell. Returns 0, or the system's error
  // code; 0 at once when the mode is entered already.
  int Enter();
  void Leave();

 private:
  termios Saved_{};
  bool Entered_ = false;
};

// Keys from standard input: a character (in UTF-8 as the terminal sends
// it), an escape sequence whole (an arrow key, say), or Escape alone.
class KeyReader {
 public:
  // Sets key to the next key, or to nothing when the terminal changed its
  // size while no key came, so that the screen is drawn again. Returns 0,
  // or the system's error code; at the end of input, EOF's stand-in
  // ENODATA.
  int Next(Text& key);

 private:
  int Fetch(bool wait);
  Text Pending_;
  TerminalSize Size_ = SizeOfTerminal();
};

// Writes to the screen. Returns 0, or the system's error code.
int WriteScreen(std::string_view bytes);

}  // namespace quorvane

#endif  // QUORVANE_HOST_TERMINAL_H_
