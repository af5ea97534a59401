// The fix at a terminal end to end: the built binary at a pseudo-terminal,
// keys typed as a user types them, the sources' bytes compared after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

using Snapshot = std::map<std::string, std::string>;

const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

// The run of quorvane --check --lang=qv_TEST --fix with args, in folder,
// at a pseudo-terminal of the size given.
class TerminalRun {
 public:
  TerminalRun(const std::string& folder, const std::vector<std::string>& args, int columns = 80,
              int rows = 24) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    Pid_ = forkpty(&Terminal_, nullptr, nullptr, &size);
    if (Pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(127);
      setenv("DICPATH", kDictionaryDir.c_str(), 1);
      std::vector<std::string> all = {QUORVANE_BINARY, "--check", "--lang=qv_TEST", "--fix"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& arg : all) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~TerminalRun() {
    if (Pid_ > 0 && !Waited_) {
      kill(Pid_, SIGKILL);
      waitpid(Pid_, nullptr, 0);
    }
    if (Terminal_ >= 0) close(Terminal_);
  }
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  bool Started() const { return Pid_ > 0; }
  int pid() const { return Pid_; }

  // Reads the screen until text shows after what was waited for before.
  bool WaitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const std::size_t found = Screen_.find(text, Seen_);
      if (found != std::string::npos) {
        Seen_ = found + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() > deadline || !ReadSome(100)) return false;
    }
  }

  // Types keys once the prompt of the next screen is there.
  bool Type(const std::string& keys, const std::string& prompt = "? ") {
    if (!WaitFor(prompt)) return false;
    return write(Terminal_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }

  // Gives the terminal another size, as a window resized does.
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(Terminal_, TIOCSWINSZ, &size);
  }

  // The terminal's local modes as the run left them.
  tcflag_t LocalModes() const {
    termios modes{};
    tcgetattr(Terminal_, &modes);
    return modes.c_lflag;
  }

  // Waits for the end; sets the exit status, or the signal.
  void Wait(int& status, int& signal_number) {
    // The screen is read all the while: a run whose output nobody reads
    // waits for ever to write it.
    // One that still waits for keys after ten seconds is ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int raw = 0;
    while (waitpid(Pid_, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) kill(Pid_, SIGKILL);
      ReadSome(20);
    }
    Waited_ = true;
    while (ReadSome(0)) {
    }
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    signal_number = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  }

  const std::string& screen() const { return Screen_; }

 private:
  bool ReadSome(int wait_ms) {
    pollfd ready{Terminal_, POLLIN, 0};
    if (poll(&ready, 1, wait_ms) <= 0) return wait_ms > 0;  // a wait that saw nothing goes on
    char bytes[4096];
    const ssize_t got = read(Terminal_, bytes, sizeof bytes);
    if (got <= 0) return false;
    Screen_.append(bytes, static_cast<std::size_t>(got));
    return true;
  }

  int Terminal_ = -1;
  pid_t Pid_ = -1;
  bool Waited_ = false;
  std::string Screen_;
  std::size_t Seen_ = 0;
};

// The test dictionary knows: hello, world(s), text(s), program(s), goodbye,
// don't, it's, Grüße, café, Quorvane.
const char kSource[] =
    "PRINT \"Helo wrold\"\r\nPRINT \"progam txet\" ' zzyzx\r\nPRINT \"wrold\"\r\n";

TEST(FixAtATerminal, TakesASuggestionATypedWordAWordAddedAnUndoAndSaves) {
  ScratchDir dir;
  dir.Write("P.BAS", kSource);
  TerminalRun run(dir.path(), {"P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.Type("1"));            // Helo: its first suggestion, Hello
  ASSERT_TRUE(run.WaitFor("1) world"));  // wrold
  ASSERT_TRUE(run.Type("R"));            // for every wrold of the run
  ASSERT_TRUE(run.Type("wurld\x7fld\r", "with: "));
  ASSERT_TRUE(run.WaitFor("P.BAS:2"));  // progam
  ASSERT_TRUE(run.Type("a"));           // into the project word file
  ASSERT_TRUE(run.WaitFor("P.BAS:2"));  // txet
  ASSERT_TRUE(run.Type("u"));           // back to progam, taken out of the file again
  ASSERT_TRUE(run.WaitFor("P.BAS:2"));
  ASSERT_TRUE(run.WaitFor("\x1b[7mprogam"));
  ASSERT_TRUE(run.Type("u"));  // back to wrold, and R with it
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.Type("r"));
  ASSERT_TRUE(run.Type("World\r", "with: "));
  ASSERT_TRUE(run.WaitFor("P.BAS:2"));  // progam
  ASSERT_TRUE(run.Type("a"));
  ASSERT_TRUE(run.WaitFor("P.BAS:2"));  // txet
  ASSERT_TRUE(run.Type("r"));
  ASSERT_TRUE(run.Type("nope\x1b", "with: "));  // given up: asked again
  ASSERT_TRUE(run.Type("1"));                   // text
  ASSERT_TRUE(run.WaitFor("P.BAS:3"));          // the second wrold, asked: R was undone
  ASSERT_TRUE(run.Type(" "));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0) << run.screen();
  EXPECT_EQ(dir.Read("P.BAS"),
            "PRINT \"Hello World\"\r\nPRINT \"progam text\" ' zzyzx\r\nPRINT \"wrold\"\r\n");
  EXPECT_EQ(dir.Read("P.BAS~"), kSource);
  EXPECT_EQ(dir.Read(".quorvane-words"), "progam\n");
  EXPECT_NE(run.screen().find("P.BAS:1:8: Helo -> Hello\r\nP.BAS:1:13: wrold -> World\r\n"
                              "P.BAS:2:15: txet -> text\r\n"),
            std::string::npos);
  EXPECT_EQ(run.LocalModes() & (ICANON | ECHO), tcflag_t{ICANON | ECHO});
}

// The screen shows each line as it now stands, and u takes back the last
// answer whatever it was: a word left, or one added to the words file,
// whose other bytes stay as they were.
TEST(FixAtATerminal, ShowsTheLinesAsTheyStandAndUndoesEveryAnswer) {
  ScratchDir dir;
  dir.Write(".quorvane-words", "first");
  dir.Write("P.BAS", "PRINT \"Helo wrold\"\r\nPRINT \"txet\"\r\n");
  TerminalRun run(dir.path(), {"--no-backup", "P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.Type("1"));                                     // Helo: Hello
  ASSERT_TRUE(run.WaitFor("PRINT \"Hello \x1b[7mwrold\x1b[0m"));  // the new word beside it
  ASSERT_TRUE(run.Type("a"));
  ASSERT_TRUE(run.WaitFor("     1 PRINT \"Hello wrold\""));  // the line before txet's
  ASSERT_TRUE(run.WaitFor("? "));
  EXPECT_EQ(dir.Read(".quorvane-words"), "first\nwrold\n");
  ASSERT_TRUE(run.Type("u", ""));
  ASSERT_TRUE(run.WaitFor("PRINT \"Hello \x1b[7mwrold"));
  ASSERT_TRUE(run.WaitFor("? "));
  EXPECT_EQ(dir.Read(".quorvane-words"), "first");
  ASSERT_TRUE(run.Type("i", ""));
  ASSERT_TRUE(run.WaitFor("\x1b[7mtxet"));
  ASSERT_TRUE(run.Type("u"));  // the word left is asked again
  ASSERT_TRUE(run.WaitFor("PRINT \"Hello \x1b[7mwrold"));
  ASSERT_TRUE(run.Type("1"));
  ASSERT_TRUE(run.WaitFor("\x1b[7mtxet"));
  ASSERT_TRUE(run.Type("u"));  // and a word changed
  ASSERT_TRUE(run.WaitFor("PRINT \"Hello \x1b[7mwrold"));
  ASSERT_TRUE(run.Type("u"));
  ASSERT_TRUE(run.WaitFor("PRINT \"\x1b[7mHelo\x1b[0m wrold"));
  ASSERT_TRUE(run.Type("u"));
  ASSERT_TRUE(run.WaitFor("nothing to undo in this source"));
  ASSERT_TRUE(run.Type("i"));
  ASSERT_TRUE(run.Type("2"));  // wrold: worlds
  ASSERT_TRUE(run.Type("x"));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 1) << run.screen();
  EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"Helo worlds\"\r\nPRINT \"txet\"\r\n");
  EXPECT_EQ(dir.Read(".quorvane-words"), "first");
}

// A replacement that cannot stand is refused at the key that asked for
// it, saying why, and asked again; nothing is refused after saving. A
// word before the apostrophe of a REM comment is comment text.
TEST(FixAtATerminal, ARefusalShowsAtTheKey) {
  ScratchDir dir;
  dir.Write("A.BAS", "10 REM HELLO WROLD WROLD'S TEXT\r\n");
  dir.Write("B.BAS", "PRINT \"wrold caf\x82\"\r\n");
  TerminalRun run(dir.path(), {"/C", "--no-backup", "A.BAS", "B.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("\x1b[7mWROLD\x1b[0m WROLD'S"));
  ASSERT_TRUE(run.Type("r"));
  ASSERT_TRUE(run.Type("IT'S\r", "with: "));
  ASSERT_TRUE(
      run.WaitFor("cannot change WROLD to IT'S: an apostrophe or REM would start a comment"));
  ASSERT_TRUE(run.Type("1"));  // WORLD
  ASSERT_TRUE(run.WaitFor("WORLD \x1b[7mWROLD'S"));
  ASSERT_TRUE(run.Type("r"));
  ASSERT_TRUE(run.Type("WORLD'S\r", "with: "));
  ASSERT_TRUE(run.WaitFor("B.BAS:1"));
  ASSERT_TRUE(run.Type("r"));
  ASSERT_TRUE(run.Type("wo\xE2\x80\x93ld\r", "with: "));
  ASSERT_TRUE(
      run.WaitFor("cannot change wrold to wo\xE2\x80\x93ld: '\xE2\x80\x93' (U+2013) is "
                  "not in CP437"));
  ASSERT_TRUE(run.Type("r"));
  ASSERT_TRUE(run.Type("w\xC3\xB6rld\r", "with: "));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0) << run.screen();
  EXPECT_EQ(dir.Read("A.BAS"), "10 REM HELLO WORLD WORLD'S TEXT\r\n");
  EXPECT_EQ(dir.Read("B.BAS"), "PRINT \"w\x94rld caf\x82\"\r\n");
  EXPECT_EQ(run.screen().find("quorvane:"), std::string::npos) << run.screen();
}

// The fix offers nine suggestions, or as many as --suggest=N asks for.
TEST(FixAtATerminal, OffersTheSuggestionsAskedFor) {
  for (const bool one : {false, true}) {
    ScratchDir dir;
    dir.Write("A.BAS", "PRINT \"wrold\"\r\n");
    TerminalRun run(dir.path(),
                    one ? std::vector<std::string>{"--suggest=1", "--no-backup", "A.BAS"}
                        : std::vector<std::string>{"--no-backup", "A.BAS"});
    if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
    ASSERT_TRUE(run.WaitFor("1) world"));
    ASSERT_TRUE(run.WaitFor("? "));  // the whole screen
    EXPECT_EQ(run.screen().find("2) worlds") == std::string::npos, one) << run.screen();
    ASSERT_TRUE(run.Type(one ? "1" : "2", ""));
    int status = -1;
    int signal_number = 0;
    run.Wait(status, signal_number);
    EXPECT_EQ(status, 0) << run.screen();
    EXPECT_EQ(dir.Read("A.BAS"), one ? "PRINT \"world\"\r\n" : "PRINT \"worlds\"\r\n");
  }
}

// A word hyphenated across two literals is no word to replace: the fix
// passes it by, and the one after it is offered.
TEST(FixAtATerminal, PassesByAWordHyphenatedAcrossLiterals) {
  ScratchDir dir;
  dir.Write("A.BAS", "PRINT \"wr-\"\r\nPRINT \"old\"\r\nPRINT \"wrold\"\r\n");
  TerminalRun run(dir.path(), {"--suggest=1", "--no-backup", "A.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("1) world"));
  ASSERT_TRUE(run.WaitFor("? "));
  ASSERT_TRUE(run.Type("1", ""));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 1) << run.screen();  // a finding is left
  EXPECT_EQ(dir.Read("A.BAS"), "PRINT \"wr-\"\r\nPRINT \"old\"\r\nPRINT \"world\"\r\n");
}

// A word the program uses comes first, as --check --suggest ranks it.
TEST(FixAtATerminal, OffersTheProgramsOwnWordsFirst) {
  for (const bool own : {false, true}) {
    ScratchDir dir;
    dir.Write("A.BAS", own ? "PRINT \"texs\"\r\ntext = 1\r\n" : "PRINT \"texs\"\r\n");
    TerminalRun run(dir.path(), {"--no-backup", "A.BAS"});
    if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
    ASSERT_TRUE(run.WaitFor(own ? "1) text  2) texts" : "1) texts  2) text")) << run.screen();
    ASSERT_TRUE(run.WaitFor("? "));
    ASSERT_TRUE(run.Type("1", ""));
    int status = -1;
    int signal_number = 0;
    run.Wait(status, signal_number);
    EXPECT_EQ(status, 0) << run.screen();
    EXPECT_EQ(dir.Read("A.BAS").substr(0, 14), own ? "PRINT \"text\"\r\n" : "PRINT \"texts\"\r");
  }
}

TEST(FixAtATerminal, AReplacementForTheRunReachesLaterSources) {
  ScratchDir dir;
  dir.Write("A.BAS", "PRINT \"wrold\"\r\nPRINT \"wrold\"\r\n");
  dir.Write("B.BAS", "PRINT \"Hello wrold\"\n");
  TerminalRun run(dir.path(), {"--no-backup", "A.BAS", "B.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("A.BAS:1"));
  ASSERT_TRUE(run.Type("R"));
  ASSERT_TRUE(run.Type("world\r", "with: "));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"A.BAS", "file PRINT \"world\"\r\nPRINT \"world\"\r\n"},
                                      {"B.BAS", "file PRINT \"Hello world\"\n"}}));
}

// A control character typed or pasted into a replacement (a C1 one, a
// bidirectional one) is no part of it, and never reaches the screen.
TEST(FixAtATerminal, ATypedReplacementTakesNoControlCharacter) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  TerminalRun run(dir.path(), {"--no-backup", "P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.Type("r"));
  ASSERT_TRUE(run.Type("wo\xE2\x80\xAEr\xC2\x85ld\r", "with: "));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0) << run.screen();
  EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"world\"\r\n");
  EXPECT_EQ(run.screen().find("\xE2\x80\xAE"), std::string::npos);
}

// A source of more findings than the check hands on at a time (4,096):
// one R answers them all.
TEST(FixAtATerminal, AReplacementForTheRunInASourceOfManyFindings) {
  ScratchDir dir;
  std::string source;
  for (int line = 0; line < 5000; ++line) source += "PRINT \"wrold\"\r\n";
  dir.Write("P.BAS", source);
  TerminalRun run(dir.path(), {"--no-backup", "P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.Type("R"));
  ASSERT_TRUE(run.Type("world\r", "with: "));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0);
  std::string fixed;
  for (int line = 0; line < 5000; ++line) fixed += "PRINT \"world\"\r\n";
  EXPECT_EQ(dir.Read("P.BAS"), fixed);
}

// R's later occurrences are decided together: those the replacement can
// stand in, and the one it cannot (a quote in a literal) asked about with
// the reason; an undo of R takes them all back.
TEST(FixAtATerminal, AReplacementForTheRunAndTheOccurrenceItCannotStandIn) {
  ScratchDir dir;
  dir.Write("P.BAS", "' wrold hello\r\n' wrold text\r\nPRINT \"wrold\"\r\n' wrold goodbye\r\n");
  TerminalRun run(dir.path(), {"/C", "--no-backup", "P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.Type("R"));
  ASSERT_TRUE(run.Type("wo\"rld\r", "with: "));
  ASSERT_TRUE(run.WaitFor("P.BAS:3"));
  ASSERT_TRUE(run.WaitFor("cannot change wrold to wo\"rld: a quote would end the literal"));
  ASSERT_TRUE(run.Type("u"));  // R, and the occurrences it decided
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.WaitFor("' wrold text"));
  ASSERT_TRUE(run.Type("R"));
  ASSERT_TRUE(run.Type("world\r", "with: "));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0) << run.screen();
  EXPECT_EQ(dir.Read("P.BAS"),
            "' world hello\r\n' world text\r\nPRINT \"world\"\r\n' world goodbye\r\n");
}

TEST(FixAtATerminal, SaveAndStopLeavesTheLaterSources) {
  ScratchDir dir;
  dir.Write("A.BAS", "PRINT \"Helo wrold\"\r\n");
  dir.Write("B.BAS", "PRINT \"wrold\"\r\n");
  TerminalRun run(dir.path(), {"--no-backup", "A.BAS", "B.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("A.BAS:1"));
  ASSERT_TRUE(run.Type("1"));
  ASSERT_TRUE(run.WaitFor("1) world"));
  ASSERT_TRUE(run.Type("x"));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"A.BAS", "file PRINT \"Hello wrold\"\r\n"},
                                      {"B.BAS", "file PRINT \"wrold\"\r\n"}}));
}

TEST(FixAtATerminal, QuitLeavesTheSourceAsItWas) {
  ScratchDir dir;
  dir.Write("P.BAS", kSource);
  const Snapshot before = dir.Snapshot();
  TerminalRun run(dir.path(), {"P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.Type("1"));
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.Type("q"));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(dir.Snapshot(), before);
  EXPECT_EQ(run.LocalModes() & (ICANON | ECHO), tcflag_t{ICANON | ECHO});
}

TEST(FixAtATerminal, ASignalRestoresTheTerminalAndLeavesTheSource) {
  ScratchDir dir;
  dir.Write("P.BAS", kSource);
  const Snapshot before = dir.Snapshot();
  TerminalRun run(dir.path(), {"P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.Type("1"));
  ASSERT_TRUE(run.Type("r"));
  ASSERT_TRUE(run.WaitFor("with: "));
  EXPECT_EQ(run.LocalModes() & (ICANON | ECHO), tcflag_t{0});
  kill(run.pid(), SIGTERM);
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(signal_number, SIGTERM);
  EXPECT_EQ(dir.Snapshot(), before);
  EXPECT_EQ(run.LocalModes() & (ICANON | ECHO), tcflag_t{ICANON | ECHO});
}

TEST(FixAtATerminal, ASourceChangedMeanwhileIsNotOverwritten) {
  ScratchDir dir;
  dir.Write("P.BAS", kSource);
  TerminalRun run(dir.path(), {"P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  dir.Write("P.BAS", "PRINT \"edited\"\r\n");  // by another program, while the run asks
  ASSERT_TRUE(run.Type("1"));
  ASSERT_TRUE(run.Type("x"));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 2);
  EXPECT_NE(run.screen().find("quorvane: cannot fix P.BAS: it changed on disk since it was read"),
            std::string::npos);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"P.BAS", "file PRINT \"edited\"\r\n"}}));
}

// The visible width of each line of the screen, escape sequences left out.
std::size_t WidestLine(const std::string& screen) {
  std::size_t widest = 0;
  std::size_t width = 0;
  for (std::size_t at = 0; at < screen.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(screen[at]);
    if (byte == 0x1b) {
      while (at < screen.size() && !(screen[at] >= 0x40 && screen[at] <= 0x7E && screen[at] != '['))
        ++at;
    } else if (byte == '\n' || byte == '\r') {
      width = 0;
    } else if ((byte & 0xC0) != 0x80) {
      widest = std::max(widest, ++width);
    }
  }
  return widest;
}

TEST(FixAtATerminal, ANarrowTerminalGetsLinesThatFit) {
  ScratchDir dir;
  const std::string code = "X = 1: Y = 2: Z = 3: PRINT \"hello world text program goodbye ";
  dir.Write("P.BAS", code + "wrold hello\"\r\n");
  TerminalRun run(dir.path(), {"P.BAS"}, 30, 24);
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("P.BAS:1"));
  ASSERT_TRUE(run.Type("1"));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Read("P.BAS"), code + "world hello\"\r\n");
  EXPECT_LE(WidestLine(run.screen().substr(0, run.screen().find("P.BAS:1:"))), 30u) << run.screen();
}

// At 12 by 8 the source, the line and the word are still there, and
// the screen fits: no row of it scrolls off.
TEST(FixAtATerminal, ASmallWindowKeepsTheSourceTheLineAndTheWord) {
  ScratchDir dir;
  dir.Write("SST.BAS", "X = 1\r\nPRINT \"hello wrold\"\r\nY = 2\r\n");
  TerminalRun run(dir.path(), {"--no-backup", "SST.BAS"}, 12, 8);
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("SST.BAS:2"));
  ASSERT_TRUE(run.WaitFor("\x1b[7mwrold"));
  ASSERT_TRUE(run.Type("1"));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0);
  const std::string drawn = run.screen().substr(0, run.screen().find("SST.BAS:2:"));
  const std::string last = drawn.substr(drawn.rfind("\x1b[H"));
  EXPECT_LE(WidestLine(last), 12u) << last;
  EXPECT_LE(static_cast<std::size_t>(std::count(last.begin(), last.end(), '\n')) + 1, 8u) << last;
  EXPECT_EQ(dir.Read("SST.BAS"), "X = 1\r\nPRINT \"hello world\"\r\nY = 2\r\n");
}

TEST(FixAtATerminal, AResizedTerminalGetsTheScreenAgainToItsWidth) {
  ScratchDir dir;
  const std::string code = "X = 1: Y = 2: Z = 3: PRINT \"hello world text program goodbye ";
  dir.Write("P.BAS", code + "wrold hello\"\r\n");
  TerminalRun run(dir.path(), {"P.BAS"});
  if (!run.Started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.WaitFor("? "));
  run.Resize(30, 24);
  ASSERT_TRUE(run.WaitFor("     1 <"));  // the line drawn again, cut to the new width
  ASSERT_TRUE(run.Type("1"));
  int status = -1;
  int signal_number = 0;
  run.Wait(status, signal_number);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Read("P.BAS"), code + "world hello\"\r\n");
}

}  // namespace
}  // namespace quorvane::testing
