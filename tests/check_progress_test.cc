// The progress of a check with suggestions: on a terminal standard error
// shows which source is being checked, each line written over the last;
// elsewhere nothing but the closing line. The terminal is a
// pseudo-terminal (forkpty), standard output a file, so that what the
// terminal receives is standard error alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

struct TerminalRun {
  int Status = -1;
  std::string Terminal;  // what standard error wrote, as the terminal got it
};

TerminalRun RunWithTerminalError(const ScratchDir& dir, const std::vector<std::string>& args) {
  termios raw{};
  cfmakeraw(&raw);  // no translation of line ends: the bytes as written
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, &raw, nullptr);
  if (child < 0) throw std::runtime_error("no pseudo-terminal");
  if (child == 0) {
    const int out = open((dir / "findings").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || chdir(dir.path().c_str()) != 0) _exit(127);
    setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
    std::vector<char*> argv = {const_cast<char*>(QUORVANE_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(QUORVANE_BINARY, argv.data());
    _exit(127);
  }
  TerminalRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got > 0) {
      run.Terminal.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child has closed its side
    }
  }
  close(terminal);
  int status = 0;
  waitpid(child, &status, 0);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void WriteSources(const ScratchDir& dir) {
  dir.Write("A.BAS", "PRINT \"Helo\"\r\n");
  dir.Write("LONGER.BAS", "PRINT \"hello\"\r\n");
  dir.Write("B.BAS", "PRINT \"wrlds\"\r\n");
}

TEST(CheckProgress, SuggestionsShowEachSourceOnATerminal) {
  ScratchDir dir;
  WriteSources(dir);
  const TerminalRun run = RunWithTerminalError(
      dir, {"--check", "--lang=qv_TEST", "--suggest", "A.BAS", "LONGER.BAS", "B.BAS"});
  EXPECT_EQ(run.Status, 1);
  // Each progress line is blanked before the findings come, so that they
  // never stand after it on a shared terminal.
  EXPECT_EQ(run.Terminal,
            "\rChecking 1 of 3: A.BAS"
            "\r                      \r"
            "\rChecking 2 of 3: LONGER.BAS"
            "\r                           \r"
            "\rChecking 3 of 3: B.BAS"
            "\r                      \r"
            "2 misspelled words in 2 of 3 sources\n");
  EXPECT_EQ(dir.Read("findings"), "A.BAS:1:8: Helo (Hello)\nB.BAS:1:8: wrlds (worlds, world)\n");
}

TEST(CheckProgress, NoneWithoutSuggestionsOrUnderQuiet) {
  ScratchDir dir;
  WriteSources(dir);
  TerminalRun run =
      RunWithTerminalError(dir, {"--check", "--lang=qv_TEST", "A.BAS", "LONGER.BAS", "B.BAS"});
  EXPECT_EQ(run.Terminal, "2 misspelled words in 2 of 3 sources\n");
  run =
      RunWithTerminalError(dir, {"--check", "--lang=qv_TEST", "-q", "--suggest", "A.BAS", "B.BAS"});
  EXPECT_EQ(run.Terminal, "");
  EXPECT_EQ(run.Status, 1);
}

TEST(CheckProgress, NoneWhenStandardErrorIsNoTerminal) {
  ScratchDir dir;
  WriteSources(dir);
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const RunResult run = RunQuorvane(
      dir.path(), {"--check", "--lang=qv_TEST", "--suggest", "A.BAS", "LONGER.BAS", "B.BAS"},
      TerminalOutput());
  EXPECT_EQ(run.Err, "2 misspelled words in 2 of 3 sources\n");
}

}  // namespace
}  // namespace quorvane::testing
