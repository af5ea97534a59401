// The console: the command line, standard output, standard input and the
// cursor. Console output is never fatal: a closed, full or broken standard
// output drops the bytes and the run goes on, so the extract is still made.
#ifndef QUORVANE_HOST_CONSOLE_H_
#define QUORVANE_HOST_CONSOLE_H_

#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// The arguments joined by single spaces, leading blanks and tabs removed;
// trailing blanks and letter case are kept.
Text CommandTail(const std::vector<Text>& arguments);

void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text);

// Writes text to standard output when it is what was asked for, such as
// the help, so that a failure counts. Returns 0, or the system's error code.
int WriteOutput(std::string_view text);

// Writes text to standard error as it is, for what a run reports there
// when standard output holds something else, such as a diff.
int WriteErrorOutput(std::string_view text);

// Reads one line of standard input into reply, without its LF or CR LF; the
// end of input gives what was read before it, often nothing. Returns 0, or
// the system's error code when standard input cannot be read, or
// ENAMETOOLONG as soon as the line is longer than a name's line can be
// (kLongestNameLine), the rest of it left unread.
int ReadReply(Text& reply);

// Whether standard output is a terminal.
bool ConsoleIsTerminal();

// Moves a terminal's cursor to column 1 of its row. When standard output is
// not a terminal nothing is written, so a redirected output keeps the
// progress and completion texts on one line.
void CursorToColumnOne();

// Writes "quorvane: message" and a line end to standard error.
void ReportError(std::string_view message);

// Writes "quorvane: warning: message" and a line end to standard error.
void ReportWarning(std::string_view message);

// The system's wording for an error code.
Text DescribeError(int code);

}  // namespace quorvane

#endif  // QUORVANE_HOST_CONSOLE_H_
