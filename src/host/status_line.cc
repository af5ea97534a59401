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

ProgressLine::ProgressLine() : Terminal_(isatty(STDERR_FILENO) != 0) {}

void ProgressLine::Show(std::string_view text) {
  if (!Terminal_) return;
  Clear();
  Text line = "\r";
  line += text;
  WriteAll(STDERR_FILENO, line);
  Shown_ = text.size();
}

void ProgressLine::Clear() {
  if (!Terminal_ || Shown_ == 0) return;
  Text line = "\r";
  line.append(Shown_, ' ');
  line += '\r';
  WriteAll(STDERR_FILENO, line);
  Shown_ = 0;
}

}  // namespace quorvane
