#include "host/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/name_bound.h"
#include "host/read_bytes.h"
#include "host/write_all.h"
#include "text/quoted_name.h"

namespace quorvane {

Text CommandTail(const std::vector<Text>& arguments) {
  Text tail;
  for (const Text& argument : arguments) {
    if (&argument != &arguments.front()) tail += ' ';
    tail += argument;
  }
  const std::size_t first = tail.find_first_not_of(" \t");
  return first == Text::npos ? Text() : tail.substr(first);
}

void ConsoleWrite(std::string_view text) { WriteAll(STDOUT_FILENO, text); }

int WriteOutput(std::string_view text) { return WriteAll(STDOUT_FILENO, text); }

int WriteErrorOutput(std::string_view text) { return WriteAll(STDERR_FILENO, text); }

void ConsoleWriteLine(std::string_view text) {
  Text line(text);
  line += "\r\n";
  WriteAll(STDOUT_FILENO, line);
}

int ReadReply(Text& reply) {
  // One byte at a time, so that nothing after the line is taken from a
  // shared standard input.
  reply.clear();
  char byte;
  for (;;) {
    std::size_t got = 0;
    if (const int error = ReadBytes(STDIN_FILENO, &byte, 1, got)) return error;
    if (got == 0 || byte == '\n') break;
    if (reply.size() == kLongestNameLine) return ENAMETOOLONG;
    reply += byte;
  }
  if (!reply.empty() && reply.back() == '\r') reply.pop_back();
  return 0;
}

bool ConsoleIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

void CursorToColumnOne() {
  if (ConsoleIsTerminal()) WriteAll(STDOUT_FILENO, "\r");
}

void ReportError(std::string_view message) {
  Text line = "quorvane: ";
  // Names and input quoted in it cannot act on the terminal: their
  // control characters are escaped, the line ends between lines kept.
  for (std::size_t from = 0;;) {
    const std::size_t end = message.find('\n', from);
    line += EscapedName(message.substr(from, end == std::string_view::npos ? end : end - from));
    if (end == std::string_view::npos) break;
    line += '\n';
    from = end + 1;
  }
  line += '\n';
  WriteAll(STDERR_FILENO, line);
}

void ReportWarning(std::string_view message) {
  Text line = "warning: ";
  line += message;
  ReportError(line);
}

Text DescribeError(int code) { return std::strerror(code); }

}  // namespace quorvane
