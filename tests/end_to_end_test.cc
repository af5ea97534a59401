// Runs the built binary on real files in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const std::string kPadding(39, ' ');

std::string Progress(const std::string& source, const std::string& extract) {
  return "Extracting text from " + source + " to " + extract + " ...";
}

std::string Completion(const std::string& extract) {
  return extract + " has been created." + kPadding + "\r\n";
}

std::string UpperName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string Success(const std::string& source, const std::string& extract) {
  return Banner() + Progress(source, extract) + Completion(extract);
}

const char kHello[] = "PRINT \"Hello, \" + _\r\n  \"world\"  ' greeting\r\nREM done\r\nX$ = \"it's\"\r\n";
const char kHelloRecords[] = "1: \"Hello, \"\r\n1: \"world\"\r\n3: \"it's\"\r\n";
const char kHelloWithComments[] =
    "1: \"Hello, \"\r\n1: \"world\"\r\n1: ' greeting\r\n2: REM done\r\n3: \"it's\"\r\n";

TEST(EndToEnd, ExtractsLiteralsOfTheWholeSource) {
  ScratchDir dir;
  dir.Write("hello.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"hello.bas"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Success("hello.bas", "hello.SPL"));
  EXPECT_EQ(dir.Read("hello.SPL"), kHelloRecords);
  EXPECT_EQ(dir.Read("hello.bas"), kHello);
}

TEST(EndToEnd, SwitchAddsCommentsAndFindsTheFileIgnoringCase) {
  ScratchDir dir;
  dir.Write("hello.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"hello.bas", "/c"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Success("HELLO.BAS", "HELLO.SPL"));
  EXPECT_EQ(dir.Read("HELLO.SPL"), kHelloWithComments);
}

TEST(EndToEnd, ReusesAnExtractWhoseNameDiffersInCase) {
  ScratchDir dir;
  dir.Write("hello.bas", kHello);
  dir.Write("hello.spl", "old records\r\n");
  ASSERT_EQ(RunQuorvane(dir.path(), {"/C", "hello"}).status, 0);
  EXPECT_EQ(dir.Read("hello.spl"), kHelloWithComments);
  EXPECT_FALSE(dir.Exists("HELLO.SPL"));
}

struct NameCase {
  std::vector<std::string> args;
  std::string shown_source;
  std::string shown_extract;
  std::string extract_file;  // where the extract lands, relative to the run's folder
  bool comments;
};

// Each name is given in the folder run, beside src.
TEST(EndToEnd, NamesGivenOnTheCommandLine) {
  const NameCase cases[] = {
      {{"foo"}, "foo.BAS", "foo.SPL", "foo.SPL", false},
      {{"foo.bas"}, "foo.bas", "foo.SPL", "foo.SPL", false},
      {{"foo.bas", "/c"}, "FOO.BAS", "FOO.SPL", "FOO.SPL", true},
      {{"/Cfoo"}, "FOO.BAS", "FOO.SPL", "FOO.SPL", true},
      {{"FOO "}, "FOO .BAS", "FOO .SPL", "FOO .SPL", false},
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
    for (const char* source : {"run/foo.bas", "src/foo.bas", "run/sub.d/foo.BAS",
                               "run/FOO .BAS", "run/FOO.", "run/code/x.bas"}) {
      dir.Write(source, kHello);
    }
    const RunResult run = RunQuorvane(dir / "run", c.args);
    EXPECT_EQ(run.status, 0) << c.args[0];
    EXPECT_EQ(run.err, "") << c.args[0];
    EXPECT_EQ(run.out, Success(c.shown_source, c.shown_extract)) << c.args[0];
    EXPECT_EQ(dir.Read("run/" + c.extract_file), c.comments ? kHelloWithComments : kHelloRecords)
        << c.args[0];
  }
}

TEST(EndToEnd, AsksForTheNameWhenNoneIsGiven) {
  ScratchDir dir;
  dir.Write("foo.BAS", kHello);
  const RunResult run = RunQuorvane(dir.path(), {}, Input("foo\r\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Banner() + "Source file name: \r\n" + Progress("foo.BAS", "foo.SPL") +
                         Completion("foo.SPL"));
  EXPECT_EQ(dir.Read("foo.SPL"), kHelloRecords);
}

TEST(EndToEnd, SwitchOnTheCommandLineIsForgottenAtThePrompt) {
  ScratchDir dir;
  dir.Write("foo.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"/C"}, Input("foo.bas\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.Read("foo.SPL"), kHelloRecords);
  // FOO.SPL is the foo.SPL of the first run, under another case.
  EXPECT_EQ(RunQuorvane(dir.path(), {}, Input("foo.bas /c\n")).status, 0);
  EXPECT_EQ(dir.Read("foo.SPL"), kHelloWithComments);
}

TEST(EndToEnd, EmptyReplyEndsQuietly) {
  ScratchDir dir;
  for (const char* input : {"", "\n", "\r\n", " /C \n"}) {
    const RunResult run = RunQuorvane(dir.path(), {}, Input(input));
    EXPECT_EQ(run.status, 0) << input;
    EXPECT_EQ(run.out, Banner() + "Source file name: \r\n") << input;
    EXPECT_EQ(run.err, "") << input;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EndToEnd, ReplyWithLeadingBlanksKeepsThem) {
  ScratchDir dir;
  dir.Write("  lead.bas", kHello);
  EXPECT_EQ(RunQuorvane(dir.path(), {}, Input("  lead.bas\n")).status, 0);
  EXPECT_EQ(dir.Read("  lead.SPL"), kHelloRecords);
}

TEST(EndToEnd, ClosedStandardInputAtThePromptIsAFailure) {
  ScratchDir dir;
  const RunResult run = RunQuorvane(dir.path(), {}, ClosedInput());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Banner() + "Source file name: \r\n");
  EXPECT_EQ(run.err, "quorvane: cannot read the source name: Bad file descriptor\n");
}

struct RefusalCase {
  const char* what;
  std::vector<std::string> args;
  std::string message;
};

// Each refusal leaves the source and an older extract exactly as they were.
TEST(EndToEnd, RefusesWithoutTouchingAnyFile) {
  const RefusalCase cases[] = {
      {"missing source", {"nope"}, "quorvane: cannot open nope.BAS: No such file or directory\n"},
      {"source is a folder", {"dir"}, "quorvane: cannot open dir.BAS: Is a directory\n"},
      {"extract is the source", {"x.spl"}, "quorvane: cannot create x.SPL: it is the source file itself\n"},
      {"same, upper-cased", {"x.spl", "/c"}, "quorvane: cannot create X.SPL: it is the source file itself\n"},
      {"hard link", {"hard.bas"}, "quorvane: cannot create hard.SPL: it is the source file itself\n"},
      {"symbolic link", {"soft.bas"}, "quorvane: cannot create soft.SPL: it is the source file itself\n"},
      {"extract is a folder", {"box.bas"}, "quorvane: cannot create box.SPL: Is a directory\n"},
      {"ambiguous", {"twin.bas"}, "quorvane: cannot open twin.bas: several files match ignoring case: TWIN.bas, Twin.bas\n"},
      {"dangling link", {"dangle.bas"}, "quorvane: cannot open dangle.bas: No such file or directory\n"},
  };
  for (const RefusalCase& c : cases) {
    ScratchDir dir;
    mkdir((dir / "dir.BAS").c_str(), 0755);
    mkdir((dir / "box.SPL").c_str(), 0755);
    dir.Write("nope.SPL", "old");
    dir.Write("x.spl", kHello);
    dir.Write("hard.bas", kHello);
    link((dir / "hard.bas").c_str(), (dir / "hard.SPL").c_str());
    dir.Write("soft.bas", kHello);
    symlink("soft.bas", (dir / "soft.SPL").c_str());
    dir.Write("box.bas", kHello);
    dir.Write("TWIN.bas", kHello);
    dir.Write("Twin.bas", kHello);
    symlink("gone.bas", (dir / "dangle.bas").c_str());
    dir.Write("dangle.SPL", "old");

    const RunResult run = RunQuorvane(dir.path(), c.args);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, c.message) << c.what;
    EXPECT_EQ(run.out, Banner()) << c.what;
    EXPECT_EQ(dir.Read("nope.SPL"), "old") << c.what;
    EXPECT_EQ(dir.Read("dangle.SPL"), "old") << c.what;
    for (const char* source : {"x.spl", "hard.bas", "soft.bas", "box.bas"}) {
      EXPECT_EQ(dir.Read(source), kHello) << c.what << ": " << source;
    }
  }
}

TEST(EndToEnd, FullDiskIsReportedAndNotCalledSuccess) {
  ScratchDir dir;
  dir.Write("x.bas", kHello);
  symlink("/dev/full", (dir / "x.SPL").c_str());
  const RunResult run = RunQuorvane(dir.path(), {"x.bas"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Banner() + Progress("x.bas", "x.SPL") + "\r\n");
  EXPECT_EQ(run.err, "quorvane: cannot write x.SPL: No space left on device\n");
  EXPECT_EQ(dir.Read("x.bas"), kHello);
}

TEST(EndToEnd, BrokenConsoleDoesNotStopTheExtract) {
  ScratchDir dir;
  dir.Write("x.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"x.bas"}, OutputTo("/dev/full"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.Read("x.SPL"), kHelloRecords);
}

TEST(EndToEnd, ClosedConsoleOutputNeverLandsInTheExtract) {
  ScratchDir dir;
  dir.Write("x.bas", kHello);
  // With both closed, the source and the extract would be opened as 0 and 1.
  RunOptions closed = ClosedOutput();
  closed.close_stdin = true;
  const RunResult run = RunQuorvane(dir.path(), {"x.bas"}, closed);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.Read("x.SPL"), kHelloRecords);
}

TEST(EndToEnd, EmptySourceGivesAnEmptyExtract) {
  ScratchDir dir;
  dir.Write("e.bas", "");
  dir.Write("e.SPL", "old");
  EXPECT_EQ(RunQuorvane(dir.path(), {"e.bas"}).status, 0);
  EXPECT_EQ(dir.Read("e.SPL"), "");
}

TEST(EndToEnd, UnixLineEndsAreLinesToo) {
  ScratchDir dir;
  dir.Write("u.bas", "PRINT \"a\" ' one\nPRINT \"b\"\n");
  EXPECT_EQ(RunQuorvane(dir.path(), {"u.bas", "/c"}).status, 0);
  EXPECT_EQ(dir.Read("U.SPL"), "1: \"a\"\r\n1: ' one\r\n2: \"b\"\r\n");
}

TEST(EndToEnd, LineNumbersGoPast32767) {
  ScratchDir dir;
  std::string source;
  for (int i = 0; i < 40000; ++i) source += "X\r\n";
  dir.Write("big.bas", source + "PRINT \"last\"\r\n");
  EXPECT_EQ(RunQuorvane(dir.path(), {"big.bas"}).status, 0);
  EXPECT_EQ(dir.Read("big.SPL"), "40001: \"last\"\r\n");
}

TEST(EndToEnd, BundledExamplesMatchTheirExtracts) {
  const std::string examples = QUORVANE_EXAMPLES;
  for (const char* name : {"hello", "constructs"}) {
    ScratchDir dir;
    std::filesystem::copy_file(examples + "/" + name + ".bas", dir / (std::string(name) + ".bas"));
    EXPECT_EQ(RunQuorvane(dir.path(), {std::string(name) + ".bas", "/C"}).status, 0);
    const std::string extract = UpperName(name) + ".SPL";
    EXPECT_EQ(dir.Read(extract), ReadFile(examples + "/expected/" + extract)) << name;
  }
}

TEST(EndToEnd, AnswersHelpAndVersionAlone) {
  ScratchDir dir;
  for (const char* question : {"--help", "-h"}) {
    const RunResult run = RunQuorvane(dir.path(), {question});
    EXPECT_EQ(run.status, 0) << question;
    EXPECT_EQ(run.out.rfind("Usage: quorvane [NAME...] [/C]\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Exit status:"), std::string::npos) << question;
    EXPECT_EQ(run.err, "") << question;
  }
  const RunResult version = RunQuorvane(dir.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quorvane " QUORVANE_VERSION "\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EndToEnd, QuestionsAmongOtherArgumentsAreNames) {
  ScratchDir dir;
  const RunResult run = RunQuorvane(dir.path(), {"--version", "/c"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Banner());
  EXPECT_EQ(run.err, "quorvane: cannot open --VERSION.BAS: No such file or directory\n");
}

TEST(EndToEnd, SeveralSourcesGoOnPastAFailure) {
  ScratchDir dir;
  dir.Write("a.bas", kHello);
  dir.Write("c.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"a.bas", "b.bas", "/c", "c.bas"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Success("A.BAS", "A.SPL") + Progress("C.BAS", "C.SPL") + Completion("C.SPL"));
  EXPECT_EQ(run.err, "quorvane: cannot open B.BAS: No such file or directory\n");
  EXPECT_EQ(dir.Read("A.SPL"), kHelloWithComments);
  EXPECT_EQ(dir.Read("C.SPL"), kHelloWithComments);
}

TEST(EndToEnd, SeveralSourcesAreWholeArgumentsTakenAsGiven) {
  ScratchDir dir;
  dir.Write("my prog.bas", kHello);
  dir.Write("x.bas", kHello);
  const RunResult run = RunQuorvane(dir.path(), {"my prog.bas", "x.bas"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Success("my prog.bas", "my prog.SPL") + Progress("x.bas", "x.SPL") +
                         Completion("x.SPL"));
  EXPECT_EQ(dir.Read("my prog.SPL"), kHelloRecords);
  EXPECT_EQ(dir.Read("x.SPL"), kHelloRecords);
}

}  // namespace
}  // namespace quorvane::testing
