#include "host/status_line.h"

#include <unistd.h>

#include "host/write_all.h"
#include "text/text.h"

namespace quorvane {

void StatusWriteLine(std::string_view text) {
  Text line(text);
  line += '\n';
  WriteAll(STDERR_FILENO, line);
}

ProgressLine::ProgressLine() : terminal_(isatty(STDERR_FILENO) != 0) {}

void ProgressLine::Show(std::string_view text) {
  if (!terminal_) return;
  Clear();
  Text line = "\r";
  line += text;
  WriteAll(STDERR_FILENO, line);
  shown_ = text.size();
}

void ProgressLine::Clear() {
  if (!terminal_ || shown_ == 0) return;
  Text line = "\r";
  line.append(shown_, ' ');
  line += '\r';
  WriteAll(STDERR_FILENO, line);
  shown_ = 0;
}

}  // namespace quorvane
