// Runs the built binary on real files in a scratch folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "plain_extractor.h"
#include "scratch.h"
#include "text/text.h"

namespace quorvane::testing {
namespace {

TEST(EndToEnd, ExtractsLiteralsOfTheWholeSource) {
  ScratchDir dir;
  dir.Write("hello.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"hello.bas"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, Success("hello.bas", "hello.SPL"));
  EXPECT_EQ(dir.Read("hello.SPL"), kHelloRecords);
  EXPECT_EQ(dir.Read("hello.bas"), kHello);
}

TEST(EndToEnd, SwitchAddsCommentsAndFindsTheFileIgnoringCase) {
  ScratchDir dir;
  dir.Write("hello.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"hello.bas", "/c"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, Success("HELLO.BAS", "HELLO.SPL"));
  EXPECT_EQ(dir.Read("HELLO.SPL"), kHelloWithComments);
}

TEST(EndToEnd, ReusesAnExtractWhoseNameDiffersInCase) {
  ScratchDir dir;
  dir.Write("hello.bas", kHello);
  dir.Write("hello.spl", "old records\r\n");
  ASSERT_EQ(RunQuorvane(dir.path(), {"/C", "hello"}).Status, 0);
  EXPECT_EQ(dir.Read("hello.spl"), kHelloWithComments);
  EXPECT_FALSE(dir.Exists("HELLO.SPL"));
}

// A run again over an unchanged source finds the older extract holding
// its bytes already: the file stays, with the times of a new one.
TEST(EndToEnd, UnchangedExtractStaysInPlace) {
  ScratchDir dir;
  dir.Write("hello.bas", kHello);
  ASSERT_EQ(RunQuorvane(dir.path(), {"hello.bas"}).Status, 0);
  struct stat first {};
  stat((dir / "hello.SPL").c_str(), &first);
  const struct timespec long_ago[2] = {{1000, 0}, {1000, 0}};
  utimensat(AT_FDCWD, (dir / "hello.SPL").c_str(), long_ago, 0);
  ASSERT_EQ(RunQuorvane(dir.path(), {"hello.bas"}).Status, 0);
  struct stat again {};
  stat((dir / "hello.SPL").c_str(), &again);
  EXPECT_EQ(again.st_ino, first.st_ino);
  EXPECT_GT(again.st_mtim.tv_sec, 1000);
  EXPECT_EQ(dir.Read("hello.SPL"), kHelloRecords);
  ASSERT_EQ(RunQuorvane(dir.path(), {"hello.bas", "/c"}).Status, 0);  // other bytes: a new file
  stat((dir / "hello.SPL").c_str(), &again);
  EXPECT_NE(again.st_ino, first.st_ino);
  EXPECT_EQ(dir.Read("hello.SPL"), kHelloWithComments);
}

struct NameCase {
  std::vector<std::string> Args;
  std::string ShownSource;
  std::string ShownExtract;
  std::string ExtractFile;  // where the extract lands, relative to the run's folder
  bool Comments;
};

// Each name is given in the folder run, beside src.
TEST(EndToEnd, NamesGivenOnTheCommandLine) {
  const NameCase cases[] = {
      {{"foo"}, "foo.BAS", "foo.SPL", "foo.SPL", false},
      {{"foo.bas"}, "foo.bas", "foo.SPL", "foo.SPL", false},
      {{"foo.bas", "/c"}, "FOO.BAS", "FOO.SPL", "FOO.SPL", true},
      {{"/Cfoo"}, "FOO.BAS", "FOO.SPL", "FOO.SPL", true},
      {{"FOO "}, "'FOO .BAS'", "'FOO .SPL'", "FOO .SPL", false},
      {{"FOO."}, "FOO.", "FOO.SPL", "FOO.SPL", false},
      {{"..\\SRC\\FOO.BAS"}, "..\\SRC\\FOO.BAS", "..\\SRC\\FOO.SPL", "../src/FOO.SPL", false},
      {{"sub.d/foo"}, "sub.d/foo.BAS", "sub.d/foo.SPL", "sub.d/foo.SPL", false},
      {{"code/x.bas"}, "code/x.bas", "code/x.SPL", "code/x.SPL", false},
  };
  for (const NameCase& c : cases) {
    ScratchDir dir;
    mkdir((dir / "run").c_str(), 0755);
    mkdir((dir / "src").c_str(), 0755);
    mkdir((dir / "run/sub.d").c_str(), 0755);
    mkdir((dir / "run/code").c_str(), 0755);
    for (const char* source : {"run/foo.bas", "src/foo.bas", "run/sub.d/foo.BAS", "run/FOO .BAS",
                               "run/FOO.", "run/code/x.bas"}) {
      dir.Write(source, kHello);
    }
    const RunResult run = RunQuorvane(dir / "run", c.Args);
    EXPECT_EQ(run.Status, 0) << c.Args[0];
    EXPECT_EQ(run.Err, "") << c.Args[0];
    EXPECT_EQ(run.Out, Success(c.ShownSource, c.ShownExtract)) << c.Args[0];
    EXPECT_EQ(dir.Read("run/" + c.ExtractFile), c.Comments ? kHelloWithComments : kHelloRecords)
        << c.Args[0];
  }
}

TEST(EndToEnd, AsksForTheNameWhenNoneIsGiven) {
  ScratchDir dir;
  dir.Write("foo.BAS", kHello);
  const RunResult run = RunQuorvane(dir.path(), {}, Input("foo\r\n"));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, Banner() + "Source file name: \r\n" + Progress("foo.BAS", "foo.SPL") +
                         Completion("foo.SPL"));
  EXPECT_EQ(dir.Read("foo.SPL"), kHelloRecords);
}

TEST(EndToEnd, SwitchOnTheCommandLineIsForgottenAtThePrompt) {
  ScratchDir dir;
  dir.Write("foo.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"/C"}, Input("foo.bas\n"));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(dir.Read("foo.SPL"), kHelloRecords);
  // FOO.SPL is the foo.SPL of the first run, under another case.
  EXPECT_EQ(RunQuorvane(dir.path(), {}, Input("foo.bas /c\n")).Status, 0);
  EXPECT_EQ(dir.Read("foo.SPL"), kHelloWithComments);
}

TEST(EndToEnd, EmptyReplyEndsQuietly) {
  ScratchDir dir;
  for (const char* input : {"", "\n", "\r\n", " /C \n"}) {
    const RunResult run = RunQuorvane(dir.path(), {}, Input(input));
    EXPECT_EQ(run.Status, 0) << input;
    EXPECT_EQ(run.Out, Banner() + "Source file name: \r\n") << input;
    EXPECT_EQ(run.Err, "") << input;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EndToEnd, ReplyWithLeadingBlanksKeepsThem) {
  ScratchDir dir;
  dir.Write("  lead.bas", kHello);
  EXPECT_EQ(RunQuorvane(dir.path(), {}, Input("  lead.bas\n")).Status, 0);
  EXPECT_EQ(dir.Read("  lead.SPL"), kHelloRecords);
}

// On a terminal the cursor goes back to the start of the row, and the
// completion line is padded to cover the whole progress line, however
// long the names are.
TEST(EndToEnd, CompletionLineCoversTheProgressLineOnATerminal) {
  for (const std::string stem : {"a", "a_source_with_a_name_longer_than_the_fixed_padding"}) {
    ScratchDir dir;
    dir.Write(stem + ".bas", kHello);
    const RunResult run = RunQuorvane(dir.path(), {stem + ".bas"}, TerminalOutput());
    const std::string progress = Progress(stem + ".bas", stem + ".SPL");
    std::string completion = stem + ".SPL has been created.";
    completion.resize(progress.size(), ' ');
    EXPECT_EQ(run.Status, 0) << stem;
    EXPECT_EQ(run.Out, Banner() + progress + "\r" + completion + "\r\n") << stem;
  }
}

struct FailureCase {
  const char* What;
  std::vector<std::string> Args;
  RunOptions Options;
  std::string Console;  // what follows the banner on standard output
  std::string Message;
};

// Sources, older extracts, links and folders for every way a run can fail.
void MakeFailureFolder(const ScratchDir& dir) {
  mkdir((dir / "dir.BAS").c_str(), 0755);
  dir.Write("dir.SPL", "old");
  mkdir((dir / "box.SPL").c_str(), 0755);
  dir.Write("nope.SPL", "old");
  dir.Write("x.spl", kHello);
  dir.Write("x.bas", kHello);
  dir.Write("hard.bas", kHello);
  link((dir / "hard.bas").c_str(), (dir / "hard.SPL").c_str());
  dir.Write("soft.bas", kHello);
  symlink("soft.bas", (dir / "soft.SPL").c_str());
  dir.Write("box.bas", kHello);
  dir.Write("TWIN.bas", kHello);
  dir.Write("Twin.bas", kHello);
  symlink("gone.bas", (dir / "dangle.bas").c_str());
  dir.Write("dangle.SPL", "old");
  dir.Write("full.bas", kHello);
  symlink("/dev/full", (dir / "full.SPL").c_str());
  // Sources whose extract fails part way, each beside an older extract.
  dir.Write("big.bas", "PRINT \"" + std::string(10000, 'a') + "\"\r\n");
  dir.Write("big.SPL", "old");
  symlink("/proc/self/mem", (dir / "mem.bas").c_str());  // opens, but reading fails
  dir.Write("mem.SPL", "old");
  // A folder that takes no new file, for a user other than root, with a
  // writable older extract in it; and an older extract that is read-only.
  chmod(dir.path().c_str(), 0755);
  mkdir((dir / "ro").c_str(), 0755);
  dir.Write("ro/x.bas", kHello);
  dir.Write("ro/new.bas", kHello);
  dir.Write("ro/x.SPL", "old");
  chmod((dir / "ro/x.SPL").c_str(), 0666);
  chmod((dir / "ro").c_str(), 0555);
  dir.Write("locked.bas", kHello);
  dir.Write("locked.SPL", "old");
  chmod((dir / "locked.SPL").c_str(), 0444);
}

// A failure is reported, never followed by the completion line, and leaves
// every source and older extract exactly as it was.
TEST(EndToEnd, FailuresAreReportedAndTouchNoFile) {
  const FailureCase cases[] = {
      {"missing source", {"nope"}, {}, "", "cannot open nope.BAS: No such file or directory"},
      {"source is a folder", {"dir"}, {}, "", "cannot open dir.BAS: Is a directory"},
      {"dangling link",
       {"dangle.bas"},
       {},
       "",
       "cannot open dangle.bas: No such file or directory"},
      {"ambiguous",
       {"twin.bas"},
       {},
       "",
       "cannot open twin.bas: several files match ignoring case: TWIN.bas, Twin.bas"},
      {"extract is the source",
       {"x.spl"},
       {},
       "",
       "cannot create x.SPL: it is the source file itself"},
      {"same, upper-cased",
       {"x.spl", "/c"},
       {},
       "",
       "cannot create X.SPL: it is the source file itself"},
      {"hard link", {"hard.bas"}, {}, "", "cannot create hard.SPL: it is the source file itself"},
      {"symbolic link",
       {"soft.bas"},
       {},
       "",
       "cannot create soft.SPL: it is the source file itself"},
      {"extract is a folder", {"box.bas"}, {}, "", "cannot create box.SPL: Is a directory"},
      {"full disk",
       {"full.bas"},
       {},
       Progress("full.bas", "full.SPL") + "\r\n",
       "cannot write full.SPL: No space left on device"},
      {"file-size limit",
       {"big.bas"},
       SizeLimit(4096),
       Progress("big.bas", "big.SPL") + "\r\n",
       "cannot write big.SPL: File too large"},
      {"read error after open",
       {"mem.bas"},
       {},
       Progress("mem.bas", "mem.SPL") + "\r\n",
       "cannot read mem.bas: Input/output error"},
      {"extract folder not writable",
       {"ro/x.bas"},
       Unprivileged(),
       "",
       "cannot create ro/x.SPL: Permission denied"},
      {"new extract in a folder not writable",
       {"ro/new.bas"},
       Unprivileged(),
       "",
       "cannot create ro/new.SPL: Permission denied"},
      {"read-only older extract",
       {"locked.bas"},
       Unprivileged(),
       "",
       "cannot create locked.SPL: Permission denied"},
      // The system would see the name only up to the NUL: x.bas, another file.
      {"NUL in the reply",
       {},
       Input(std::string("x.bas\0.old\n", 11)),
       "Source file name: \r\n",
       "cannot read the source name: it holds a NUL byte"},
      {"closed input at the prompt",
       {},
       ClosedInput(),
       "Source file name: \r\n",
       "cannot read the source name: Bad file descriptor"},
  };
  for (const FailureCase& c : cases) {
    if (c.Options.Unprivileged && !CanRunUnprivileged()) {
      std::cout << "skipped \"" << c.What
                << "\": running as root, and nobody cannot run the binary here\n";
      continue;
    }
    ScratchDir dir;
    MakeFailureFolder(dir);
    const auto before = dir.Snapshot();
    const RunResult run = RunQuorvane(dir.path(), c.Args, c.Options);
    EXPECT_EQ(run.Status, 1) << c.What;
    EXPECT_EQ(run.Err, "quorvane: " + c.Message + "\n") << c.What;
    EXPECT_EQ(run.Out, Banner() + c.Console) << c.What;
    EXPECT_EQ(dir.Snapshot(), before) << c.What;
  }
}

// A file-size limit fails a write as a full disk does, and is reported.
TEST(EndToEnd, FileSizeLimitIsAWriteFailure) {
  ScratchDir dir;
  const std::string source = "PRINT \"" + std::string(10000, 'a') + "\"\r\n";
  dir.Write("x.bas", source);
  RunOptions limited;
  limited.FileSizeLimit = 4096;
  const RunResult run = RunQuorvane(dir.path(), {"x.bas"}, limited);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "quorvane: cannot write x.SPL: File too large\n");
  EXPECT_EQ(run.Out, Banner() + Progress("x.bas", "x.SPL") + "\r\n");
  EXPECT_EQ(dir.Read("x.bas"), source);
}

struct ConsoleFault {
  const char* What;
  RunOptions Options;
};

// Console output is never fatal: the extract is made in full, and nothing
// meant for the console lands in it.
TEST(EndToEnd, BrokenConsoleStillGivesTheWholeExtract) {
  RunOptions closed_both = ClosedOutput();
  closed_both.CloseStdin = true;  // else the source and extract would get 0 and 1
  const ConsoleFault faults[] = {
      {"closed output", ClosedOutput()},
      {"output on a full disk", OutputTo("/dev/full")},
      {"output into a closed pipe", BrokenPipeOutput()},
      {"closed output and input", closed_both},
  };
  for (const ConsoleFault& fault : faults) {
    ScratchDir dir;
    dir.Write("x.bas", kHello);
    dir.Write("x.SPL", "old");
    const RunResult run = RunQuorvane(dir.path(), {"x.bas"}, fault.Options);
    EXPECT_EQ(run.Status, 0) << fault.What;
    EXPECT_EQ(run.Err, "") << fault.What;
    EXPECT_EQ(run.Out, "") << fault.What;
    const std::map<std::string, std::string> expected = {
        {"x.bas", std::string("file ") + kHello}, {"x.SPL", std::string("file ") + kHelloRecords}};
    EXPECT_EQ(dir.Snapshot(), expected) << fault.What;
  }
}

TEST(EndToEnd, EmptySourceGivesAnEmptyExtract) {
  ScratchDir dir;
  dir.Write("e.bas", "");
  dir.Write("e.SPL", "old");
  EXPECT_EQ(RunQuorvane(dir.path(), {"e.bas"}).Status, 0);
  EXPECT_EQ(dir.Read("e.SPL"), "");
}

TEST(EndToEnd, UnixLineEndsAreLinesToo) {
  ScratchDir dir;
  dir.Write("u.bas", "PRINT \"a\" ' one\nPRINT \"b\"\n");
  EXPECT_EQ(RunQuorvane(dir.path(), {"u.bas", "/c"}).Status, 0);
  EXPECT_EQ(dir.Read("U.SPL"), "1: \"a\"\r\n1: ' one\r\n2: \"b\"\r\n");
}

TEST(EndToEnd, LineNumbersGoPast32767) {
  ScratchDir dir;
  std::string source;
  for (int i = 0; i < 40000; ++i) source += "X\r\n";
  dir.Write("big.bas", source + "PRINT \"last\"\r\n");
  EXPECT_EQ(RunQuorvane(dir.path(), {"big.bas"}).Status, 0);
  EXPECT_EQ(dir.Read("big.SPL"), "40001: \"last\"\r\n");
}

TEST(EndToEnd, BundledExamplesMatchTheirExtracts) {
  const std::string examples = QUORVANE_EXAMPLES;
  for (const char* name : {"hello", "constructs"}) {
    ScratchDir dir;
    std::filesystem::copy_file(examples + "/" + name + ".bas", dir / (std::string(name) + ".bas"));
    EXPECT_EQ(RunQuorvane(dir.path(), {std::string(name) + ".bas", "/C"}).Status, 0);
    const std::string extract = UpperText(name) + ".SPL";
    EXPECT_EQ(dir.Read(extract), ReadFile(examples + "/expected/" + extract)) << name;
  }
}

TEST(EndToEnd, AnswersHelpAndVersionAlone) {
  ScratchDir dir;
  for (const char* question : {"--help", "-h"}) {
    const RunResult run = RunQuorvane(dir.path(), {question});
    EXPECT_EQ(run.Status, 0) << question;
    EXPECT_EQ(run.Out.rfind("Usage: quorvane [NAME...] [/C]\n", 0), 0u) << run.Out;
    EXPECT_NE(run.Out.find("Exit status:"), std::string::npos) << question;
    EXPECT_EQ(run.Err, "") << question;
  }
  const RunResult version = RunQuorvane(dir.path(), {"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "quorvane " QUORVANE_VERSION "\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EndToEnd, SeveralSourcesGoOnPastAFailure) {
  ScratchDir dir;
  dir.Write("a.bas", kHello);
  dir.Write("c.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"a.bas", "b.bas", "/c", "c.bas"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, Success("A.BAS", "A.SPL") + Progress("C.BAS", "C.SPL") + Completion("C.SPL") +
                         "2 extracts created, 1 source failed.\r\n");
  EXPECT_EQ(run.Err, "quorvane: cannot open B.BAS: No such file or directory\n");
  EXPECT_EQ(dir.Read("A.SPL"), kHelloWithComments);
  EXPECT_EQ(dir.Read("C.SPL"), kHelloWithComments);
}

// The sources of a run are read through the buffers the one before used,
// whatever that one left in them: a long line, a Unix source, a short
// DOS one, and a long source of many lines.
TEST(EndToEnd, EachSourceOfARunGivesItsOwnExtract) {
  std::string many;
  for (int i = 0; i < 20000; ++i)
    many.append("PRINT \"").append(std::to_string(i)).append("\" ' x\r\n");
  std::string long_line = "PRINT \"";
  long_line.append(600000, 'a').append("\" ' long\r\nPRINT \"after\"\r\n");
  const std::string sources[] = {
      long_line, "PRINT \"b\" ' unix\nREM two\n", "10 PRINT \"c\"\r\n", many, "PRINT \"d\"\r\n",
  };
  const char* const names[] = {"S0", "S1", "S2", "S3", "S4"};
  ScratchDir dir;
  std::vector<std::string> args = {"-q", "/C"};
  for (std::size_t i = 0; i < std::size(sources); ++i) {
    dir.Write(std::string(names[i]) + ".BAS", sources[i]);
    args.push_back(std::string(names[i]) + ".BAS");
  }
  ASSERT_EQ(RunQuorvane(dir.path(), args).Status, 0);
  for (std::size_t i = 0; i < std::size(sources); ++i) {
    EXPECT_TRUE(dir.Read(std::string(names[i]) + ".SPL") == PlainExtract(sources[i], true)) << i;
  }
}

TEST(EndToEnd, SeveralSourcesAreWholeArgumentsTakenAsGiven) {
  ScratchDir dir;
  dir.Write("my prog.bas", kHello);
  dir.Write("x.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"my prog.bas", "x.bas"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, Success("'my prog.bas'", "'my prog.SPL'") + Progress("x.bas", "x.SPL") +
                         Completion("x.SPL") + "2 extracts created, 0 sources failed.\r\n");
  EXPECT_EQ(dir.Read("my prog.SPL"), kHelloRecords);
  EXPECT_EQ(dir.Read("x.SPL"), kHelloRecords);
}

// A large file as pieces, each repeated, so that the test itself need not
// hold it while the binary runs and its memory is measured.
struct Repeated {
  std::string Piece;
  std::size_t Times;
};
using Layout = std::vector<Repeated>;

std::string Expand(const Layout& layout) {
  std::string bytes;
  for (const Repeated& part : layout) {
    for (std::size_t i = 0; i < part.Times; ++i) bytes += part.Piece;
  }
  return bytes;
}

void WriteLayout(const std::string& path, const Layout& layout) {
  std::ofstream out(path, std::ios::binary);
  for (const Repeated& part : layout) {
    std::string block;
    std::size_t in_block = 0;
    while (in_block < part.Times && block.size() < (1u << 20)) {
      block += part.Piece;
      ++in_block;
    }
    for (std::size_t done = 0; done < part.Times; done += in_block) {
      out.write(block.data(), static_cast<std::streamsize>(part.Piece.size() *
                                                           std::min(in_block, part.Times - done)));
    }
  }
}

// Random bytes other than 26, so that the data goes on past the first few
// hundred bytes, then a byte 26 and more random bytes that are never read.
std::string Noise(std::size_t size) {
  std::mt19937 random(26);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    do byte = static_cast<char>(random());
    while (byte == 26);
  }
  return bytes + "\x1a" + bytes.substr(0, 1000);
}

struct HostileFiles {
  Layout Source;
  Layout Extract;            // with comments
  std::string Warning = "";  // on standard error
};

// The warning for a source read with DOS line ends, by the plain rule: it
// counts every LF before the end of the data that follows no CR.
std::string MixedLineEndsWarning(const std::string& name, std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  if (bytes.find('\r') == std::string_view::npos) return "";
  std::size_t lone = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) ++lone;
  }
  if (lone == 0) return "";
  return "quorvane: warning: " + name + " mixes line ends: " + std::to_string(lone) +
         (lone == 1 ? " lone LF byte was" : " lone LF bytes were") + " read as line data\n";
}

// The warning for a source whose data a byte 26 ends, by the plain rule:
// anything but blanks, line ends and bytes 26 after it, and the physical
// line it stands on.
std::string DataLeftUnreadWarning(const std::string& name, std::string_view bytes) {
  const std::size_t end = bytes.find('\x1a');
  if (end == std::string_view::npos ||
      bytes.find_first_not_of(" \t\r\n\x1a", end) == std::string_view::npos) {
    return "";
  }
  const std::string_view data = bytes.substr(0, end);
  const char line_end = data.find('\r') == std::string_view::npos ? '\n' : '\r';
  const bool at_line_start =
      data.empty() || data.back() == line_end || (line_end == '\r' && data.ends_with("\r\n"));
  const std::size_t line = PlainPhysicalLines(bytes).size() + (at_line_start ? 1 : 0);
  return "quorvane: warning: " + name + ":" + std::to_string(line) +
         ": byte 26 (Ctrl-Z) ends the data, as DOS reads it; what follows it is not read "
         "(--syntax=basic reads on)\n";
}

// The warning for a source that looks binary, by the plain rule: its first
// byte 255 or 254, or a NUL in its first 8 KiB.
std::string BinaryWarning(const std::string& name, std::string_view bytes) {
  const std::string start(bytes.substr(0, 8192));
  if (!start.empty() && static_cast<unsigned char>(start[0]) >= 0xFE) {
    return "quorvane: warning: " + name + ": it is a " +
           (start[0] == '\xFF' ? "tokenized" : "protected") +
           " GW-BASIC program, not text: load it in GW-BASIC and save it as text with SAVE "
           "\"NAME\",A\n";
  }
  if (start.find('\0') == std::string::npos) return "";
  return "quorvane: warning: " + name +
         ": it is a binary file, not text: it holds a NUL byte in its first 8 KiB\n";
}

struct HostileCase {
  const char* Name;
  HostileFiles (*Make)();
};

const std::size_t kHalfOf50Mb = 25u << 20;

const HostileCase kHostileCases[] = {
    {"RandomBytes",
     [] {
       const std::string noise = Noise(1u << 20);
       return HostileFiles{{{noise, 1}},
                           {{PlainExtract(noise, true), 1}},
                           MixedLineEndsWarning("H.BAS", noise) +
                               DataLeftUnreadWarning("H.BAS", noise) +
                               BinaryWarning("H.BAS", noise)};
     }},
    {"Single50MbLine",
     [] {
       return HostileFiles{
           {{"PRINT \"", 1}, {"a", kHalfOf50Mb}, {"\" ' ", 1}, {"b", kHalfOf50Mb}},
           {{"1: \"", 1}, {"a", kHalfOf50Mb}, {"\"\r\n1: ' ", 1}, {"b", kHalfOf50Mb}, {"\r\n", 1}}};
     }},
    // Each literal holds a marker and no apostrophe follows, so a scanner
    // that searches the rest of the line again for each literal takes
    // minutes on this 25 MB line.
    {"MillionQuotes",
     [] {
       return HostileFiles{{{"\"REM\"" + std::string(45, ' '), 500000}, {"\r\n", 1}},
                           {{"1: \"REM\"\r\n", 500000}}};
     }},
    {"OnlyUnderscores",
     [] {
       return HostileFiles{{{"_", 20u << 20}}, {}};
     }},
    {"OnlyNulBytes",
     [] {
       return HostileFiles{
           {{std::string(1, '\0'), 20u << 20}}, {}, BinaryWarning("H.BAS", std::string(1, '\0'))};
     }},
    // One stray CR makes a Unix file one long line: the records are right
    // by the rules, and a warning says why they all stand on line 1.
    {"StrayCrInAUnixFile",
     [] {
       return HostileFiles{{{"PRINT \"x\"\n", 1000000}, {"\r", 1}},
                           {{"1: \"x\"\r\n", 1000000}},
                           "quorvane: warning: H.BAS mixes line ends: 1000000 lone LF bytes "
                           "were read as line data\n"};
     }},
    {"OneLoneLf",
     [] {
       return HostileFiles{{{"A\n\"b\"\r\n", 1}},
                           {{"1: \"b\"\r\n", 1}},
                           "quorvane: warning: H.BAS mixes line ends: 1 lone LF byte was read "
                           "as line data\n"};
     }},
};

// Lines of every length up to a few blocks, some past the batch of blocks
// classified at a time, around the markers and line ends the kernels find,
// over more than two fetches of the reader.
std::string KernelTestSource(const char* line_end) {
  const char* const pieces[] = {"\"", "'", "REM", "rEm", "_", "x", " ", "\t", "\n", "\r"};
  std::mt19937 random(20);
  std::string source;
  while (source.size() < 300000) {
    const std::size_t length = random() % 16 == 0 ? 17000 + random() % 200 : random() % 200;
    for (std::size_t i = 0; i < length; ++i) source += pieces[random() % std::size(pieces)];
    source += line_end;
  }
  return source;
}

// The portable and the byte paths of the byte kernels, asked for where the
// vector path would be taken, give the extracts and the warning the vector
// path does.
TEST(EndToEnd, PortableKernelGivesTheSameExtracts) {
  RunOptions portable;
  portable.Environment = {{"QUORVANE_KERNEL", "portable"}};
  RunOptions bytes;
  bytes.Environment = {{"QUORVANE_KERNEL", "bytes"}};
  for (const char* line_end : {"\r\n", "\n"}) {
    const std::string source = KernelTestSource(line_end);
    for (const RunOptions& options : {RunOptions{}, portable, bytes}) {
      ScratchDir dir;
      dir.Write("K.BAS", source);
      const RunResult run = RunQuorvane(dir.path(), {"K.BAS", "/C"}, options);
      EXPECT_EQ(run.Status, 0);
      EXPECT_EQ(run.Err, MixedLineEndsWarning("K.BAS", source));
      EXPECT_TRUE(dir.Read("K.SPL") == PlainExtract(source, true))
          << (options.Environment.empty() ? "" : options.Environment.begin()->second);
    }
  }
}

// A source whose first CR comes after its first chunk (128 KiB) is a DOS
// source, though an extract into a file may be begun as if its line ends
// were LF: the extract is the DOS reading's, whether it is new, replaces
// an older one that holds the first lines of the LF reading, goes to the
// null device or to standard output, and no other file is left.
TEST(EndToEnd, ACrPastTheFirstChunkMakesADosSourceWhereverTheExtractGoes) {
  std::string lf_lines;
  for (int i = 0; lf_lines.size() < 300 * 1024; ++i) {
    lf_lines += std::to_string(i) + " PRINT \"line " + std::to_string(i) + "\" ' note\n";
  }
  const std::string source = lf_lines + "9 PRINT \"z\"\r\n";
  const std::string wanted = PlainExtract(source, true);
  const std::string warning = MixedLineEndsWarning("S.BAS", source);
  ASSERT_NE(warning, "");
  for (const char* older : {"", "lf"}) {
    ScratchDir dir;
    dir.Write("S.BAS", source);
    if (*older != '\0') dir.Write("S.SPL", PlainExtract(lf_lines, true));
    const RunResult run = RunQuorvane(dir.path(), {"-q", "S.BAS", "/C"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, warning);
    EXPECT_TRUE(dir.Read("S.SPL") == wanted) << older;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              2);
  }
  ScratchDir dir;
  dir.Write("S.BAS", source);
  const RunResult to_null = RunQuorvane(dir.path(), {"-q", "-o", "/dev/null", "S.BAS", "/C"});
  EXPECT_EQ(to_null.Status, 0);
  EXPECT_EQ(to_null.Err, warning);
  const RunResult to_output = RunQuorvane(dir.path(), {"-q", "-o", "-", "S.BAS", "/C"});
  EXPECT_EQ(to_output.Status, 0);
  EXPECT_TRUE(to_output.Out == wanted);
}

long OwnPeakMemoryKib() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.Name; }

class HostileSource : public ::testing::TestWithParam<HostileCase> {};

// Each gives its extract, in time within ctest's timeout and in memory at
// most a few times the source, sanitizers included. The child starts with
// a copy of this process's pages, so its peak is bounded above the test's.
TEST_P(HostileSource, GivesItsExtractInBoundedMemory) {
  const HostileFiles files = GetParam().Make();
  ScratchDir dir;
  WriteLayout(dir / "H.BAS", files.Source);
  const long own_peak_kib = OwnPeakMemoryKib();
  const RunResult run = RunQuorvane(dir.path(), {"H.BAS", "/C"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, files.Warning);
  EXPECT_EQ(run.Out, Success("H.BAS", "H.SPL"));
  EXPECT_TRUE(dir.Read("H.SPL") == Expand(files.Extract));
  const std::string source = Expand(files.Source);
  EXPECT_TRUE(dir.Read("H.BAS") == source);
  const long source_kib = static_cast<long>(source.size() / 1024);
  EXPECT_LE(run.PeakMemoryKib, own_peak_kib + 3 * source_kib + 32 * 1024);
}

// Memory follows the longest line, not the size of the source: the bytes
// already consumed are dropped from the read buffer as the run goes on.
// The lines are 4093 bytes long, an odd number, so that no line ends where
// a read of a power-of-two size does, and every read leaves part of a line
// behind in the buffer.
TEST(EndToEnd, ManyShortLinesTakeTheMemoryOfOne) {
  ScratchDir dir;
  const std::string line = "X = 1 ' " + std::string(4083, 'n') + "\r\n";
  WriteLayout(dir / "S.BAS", {{line, (64u << 20) / line.size()}});
  const long own_peak_kib = OwnPeakMemoryKib();
  const RunResult run = RunQuorvane(dir.path(), {"S.BAS"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(dir.Read("S.SPL"), "");
  EXPECT_LE(run.PeakMemoryKib, own_peak_kib + 16 * 1024);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, HostileSource, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quorvane::testing
