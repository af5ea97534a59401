// The command line end to end: each form with its status, standard output,
// standard error and the folder it leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const char kHelp[] = "(the help)";  // stands for the text of --help

std::string Refused(const std::string& why) {
  return "quorvane: " + why + "\nTry 'quorvane --help'.\n";
}

std::string Failed(const std::string& why) { return "quorvane: " + why + "\n"; }

// The line that sums up a run of several sources.
const std::string kTwoMade = "2 extracts created, 0 sources failed.\r\n";

std::string Then(const std::string& source, const std::string& extract) {
  return Progress(source, extract) + Completion(extract);
}

void MakeFolder(const ScratchDir& dir) {
  dir.Write("foo.bas", kHello);
  dir.Write("my prog.bas", kHello);
  dir.Write("-odd.bas", kHello);
  dir.Write("out.txt", "old");
  dir.Write("list.txt", "foo.bas\r\n\r\nmy prog.bas\n");
  dir.Write("big.bas", "PRINT \"" + std::string(10000, 'a') + "\"\r\n");
  symlink("foo.bas", (dir / "link.txt").c_str());
}

struct CommandLineCase {
  const char* What;
  std::vector<std::string> Args;
  RunOptions Options;
  int Status;
  std::string Out;
  std::string Err;
  std::map<std::string, std::string> Written;  // the files added or replaced
};

TEST(CommandLines, EachFormEndToEnd) {
  ScratchDir probe;
  const std::string help = RunQuorvane(probe.path(), {"--help"}).Out;
  ASSERT_EQ(help.rfind("Usage: quorvane [NAME...] [/C]\n", 0), 0u);
  for (const char* shown : {"-o, --output=FILE", "-q, --quiet", "--files-from=LIST", "/?", "--  ",
                            "NAME - ", "| sort", "2 when the command line"}) {
    EXPECT_NE(help.find(shown), std::string::npos) << shown;
  }

  const std::string null = "/dev/null";
  const std::string version = "quorvane " QUORVANE_VERSION "\n";
  const std::string nul_list("foo.bas\n\0\n", 10);
  const CommandLineCase cases[] = {
      // The DOS forms, as they always were.
      {"name and switch",
       {"foo.bas", "/c"},
       {},
       0,
       Success("FOO.BAS", "FOO.SPL"),
       "",
       {{"FOO.SPL", kHelloWithComments}}},
      {"switch in front",
       {"/cfoo"},
       {},
       0,
       Success("FOO.BAS", "FOO.SPL"),
       "",
       {{"FOO.SPL", kHelloWithComments}}},
      {"name with a blank",
       {"my prog.bas"},
       {},
       0,
       Success("'my prog.bas'", "'my prog.SPL'"),
       "",
       {{"my prog.SPL", kHelloRecords}}},
      {"prompt",
       {},
       Input("foo\r\n"),
       0,
       Banner() + "Source file name: \r\n" + Then("foo.BAS", "foo.SPL"),
       "",
       {{"foo.SPL", kHelloRecords}}},
      {"several",
       {"foo.bas", "my prog.bas", "/c"},
       {},
       0,
       Success("FOO.BAS", "FOO.SPL") + Then("'MY PROG.BAS'", "'MY PROG.SPL'") + kTwoMade,
       "",
       {{"FOO.SPL", kHelloWithComments}, {"MY PROG.SPL", kHelloWithComments}}},
      {"empty argument",
       {"foo.bas", ""},
       {},
       0,
       Success("foo.bas", "foo.SPL"),
       "",
       {{"foo.SPL", kHelloRecords}}},
      {"empty arguments around the switch",
       {"", "/c", "", "foo"},
       {},
       0,
       Success("FOO.BAS", "FOO.SPL"),
       "",
       {{"FOO.SPL", kHelloWithComments}}},

      // Questions.
      {"-h", {"-h"}, {}, 0, kHelp, "", {}},
      {"/?", {"/?"}, {}, 0, kHelp, "", {}},
      {"/? after names", {"foo.bas", "/c", "/?"}, {}, 0, kHelp, "", {}},
      {"help before a bad option", {"-q", "--help", "-x"}, {}, 0, kHelp, "", {}},
      {"--version", {"--version"}, {}, 0, version, "", {}},
      {"--version among names", {"--version", "/c"}, {}, 0, version, "", {}},
      {"help on a closed output",
       {"--help"},
       ClosedOutput(),
       1,
       "",
       Failed("write error: Bad file descriptor"),
       {}},
      {"version on a full disk",
       {"--version"},
       OutputTo("/dev/full"),
       1,
       "",
       Failed("write error: No space left on device"),
       {}},

      // Usage errors create nothing and show no banner.
      {"-x", {"-x", "foo.bas"}, {}, 2, "", Refused("unknown option '-x'"), {}},
      {"-v", {"-v"}, {}, 2, "", Refused("unknown option '-v'"), {}},
      {"-V", {"-V"}, {}, 2, "", Refused("unknown option '-V'"), {}},
      {"-?", {"-?"}, {}, 2, "", Refused("unknown option '-?'"), {}},
      {"--usage", {"--usage"}, {}, 2, "", Refused("unknown option '--usage'"), {}},
      {"letter in a cluster", {"-qx", "foo.bas"}, {}, 2, "", Refused("unknown option '-x'"), {}},
      {"-o without a value",
       {"foo.bas", "-o"},
       {},
       2,
       "",
       Refused("option '--output' needs a value"),
       {}},
      {"value to --quiet",
       {"--quiet=no", "foo.bas"},
       {},
       2,
       "",
       Refused("option '--quiet' takes no value"),
       {}},

      // "--" ends the options.
      {"name like an option",
       {"--", "-odd.bas"},
       {},
       0,
       Success("-odd.bas", "-odd.SPL"),
       "",
       {{"-odd.SPL", kHelloRecords}}},
      {"option after --",
       {"-q", "--", "--help"},
       {},
       1,
       "",
       Failed("cannot open --help.BAS: No such file or directory"),
       {}},

      // -o FILE, taken as given.
      {"-o FILE",
       {"-o", "out.txt", "foo.bas"},
       {},
       0,
       Banner() + Then("foo.bas", "out.txt"),
       "",
       {{"out.txt", kHelloRecords}}},
      {"--output=FILE, case kept",
       {"foo.bas", "/c", "--output=OUT.TXT"},
       {},
       0,
       Banner() + Then("FOO.BAS", "OUT.TXT"),
       "",
       {{"OUT.TXT", kHelloWithComments}}},
      {"-o FILE at the prompt",
       {"-o", "out.txt"},
       Input("foo\n"),
       0,
       Banner() + "Source file name: \r\n" + Then("foo.BAS", "out.txt"),
       "",
       {{"out.txt", kHelloRecords}}},
      {"-o FILE in a missing folder",
       {"-o", "sub/x.txt", "foo.bas"},
       {},
       1,
       Banner(),
       Failed("cannot create sub/x.txt: No such file or directory"),
       {}},
      {"-o the source",
       {"-o", "foo.bas", "foo.bas"},
       {},
       1,
       Banner(),
       Failed("cannot create foo.bas: it is the source file itself"),
       {}},
      {"-o a link to the source",
       {"-o", "link.txt", "foo.bas"},
       {},
       1,
       Banner(),
       Failed("cannot create link.txt: it is the source file itself"),
       {}},
      // Written beside it and put in its place only when whole.
      {"-o over an older file, cut short",
       {"-o", "out.txt", "big.bas"},
       SizeLimit(4096),
       1,
       Banner() + Progress("big.bas", "out.txt") + "\r\n",
       Failed("cannot write out.txt: File too large"),
       {}},
      {"-o with two sources",
       {"-o", "out.txt", "foo.bas", "my prog.bas"},
       {},
       2,
       "",
       Refused("option '--output' takes one source, not 2"),
       {}},
      {"-o with a list",
       {"-o", "out.txt", "--files-from=list.txt"},
       {},
       2,
       "",
       Refused("option '--output' takes one source, not 2"),
       {}},

      // -o -: the records alone on standard output.
      {"-o -", {"-o", "-", "foo.bas"}, {}, 0, kHelloRecords, "", {}},
      {"-o- with the switch", {"-o-", "foo.bas", "/c"}, {}, 0, kHelloWithComments, "", {}},
      {"filter", {"-o", "-", "-"}, Input(kHello), 0, kHelloRecords, "", {}},
      {"filter with the switch",
       {"--output=-", "--", "-", "/C"},
       Input(kHello),
       0,
       kHelloWithComments,
       "",
       {}},
      {"-o - and a missing source",
       {"-o", "-", "nope.bas"},
       {},
       1,
       "",
       Failed("cannot open nope.bas: No such file or directory"),
       {}},
      {"-o - on a full disk",
       {"-o", "-", "foo.bas"},
       OutputTo("/dev/full"),
       1,
       "",
       Failed("cannot write -: No space left on device"),
       {}},
      {"-o - onto the source",
       {"-o", "-", "foo.bas"},
       AppendedTo("foo.bas"),
       1,
       "",
       Failed("cannot write to standard output: it is the source foo.bas of this run"),
       {}},
      {"-o - without a name",
       {"-o", "-"},
       Input("foo.bas\n"),
       2,
       "",
       Refused("-o - needs a source name (- for standard input)"),
       {}},

      // - as the source.
      {"- into a file",
       {"-o", "out.txt", "-"},
       Input(kHello),
       0,
       Banner() + Then("-", "out.txt"),
       "",
       {{"out.txt", kHelloRecords}}},
      {"- into the file it is",
       {"-o", "out.txt", "-"},
       InputFrom("out.txt"),
       1,
       Banner(),
       Failed("cannot create out.txt: it is the source file itself"),
       {}},
      {"- and -o - on one device",
       {"-o", "-", "-"},
       [&] {
         RunOptions both = InputFrom(null);
         both.StdoutPath = null;
         return both;
       }(),
       0,
       "",
       "",
       {}},
      {"- without -o",
       {"-"},
       Input(kHello),
       2,
       "",
       Refused("a source read from standard input needs -o"),
       {}},
      {"- and a list on standard input",
       {"--files-from=-", "-o", "out.txt", "-"},
       Input(""),
       2,
       "",
       Refused("standard input cannot be both a list of names and a source"),
       {}},

      // -q.
      {"-q", {"-q", "foo.bas"}, {}, 0, "", "", {{"foo.SPL", kHelloRecords}}},
      {"-q and a failure",
       {"--quiet", "nope.bas", "foo.bas"},
       {},
       1,
       "",
       Failed("cannot open nope.bas: No such file or directory"),
       {{"foo.SPL", kHelloRecords}}},
      {"-q at the prompt",
       {"-q"},
       Input("foo\n"),
       0,
       "Source file name: \r\n",
       "",
       {{"foo.SPL", kHelloRecords}}},

      // --files-from.
      {"list file",
       {"--files-from=list.txt"},
       {},
       0,
       Success("foo.bas", "foo.SPL") + Then("'my prog.bas'", "'my prog.SPL'") + kTwoMade,
       "",
       {{"foo.SPL", kHelloRecords}, {"my prog.SPL", kHelloRecords}}},
      {"list on standard input, switch",
       {"--files-from", "-", "/c"},
       Input("foo.bas\n  \nmy prog.bas\r\n"),
       0,
       Success("FOO.BAS", "FOO.SPL") + Then("'MY PROG.BAS'", "'MY PROG.SPL'") + kTwoMade,
       "",
       {{"FOO.SPL", kHelloWithComments}, {"MY PROG.SPL", kHelloWithComments}}},
      {"list and a name",
       {"foo.bas", "--files-from=-"},
       Input("my prog.bas"),
       0,
       Success("foo.bas", "foo.SPL") + Then("'my prog.bas'", "'my prog.SPL'") + kTwoMade,
       "",
       {{"foo.SPL", kHelloRecords}, {"my prog.SPL", kHelloRecords}}},
      {"empty list", {"-q", "--files-from=-"}, Input(""), 0, "", "", {}},
      {"missing list",
       {"--files-from=nolist.txt", "foo.bas"},
       {},
       1,
       "",
       Failed("cannot open nolist.txt: No such file or directory"),
       {}},
      {"list is a folder",
       {"--files-from=."},
       {},
       1,
       "",
       Failed("cannot open .: Is a directory"),
       {}},
      {"NUL byte in a list",
       {"--files-from=-"},
       Input(nul_list),
       1,
       "",
       Failed("cannot read -: line 2 holds a NUL byte"),
       {}},
  };
  for (const CommandLineCase& c : cases) {
    ScratchDir dir;
    MakeFolder(dir);
    std::map<std::string, std::string> expected = dir.Snapshot();
    for (const auto& [name, bytes] : c.Written) expected[name] = "file " + bytes;
    // A relative path for a standard stream names a file of the folder.
    RunOptions options = c.Options;
    for (std::string* path : {&options.StdinPath, &options.StdoutPath}) {
      if (!path->empty() && path->front() != '/') *path = dir / *path;
    }
    const RunResult run = RunQuorvane(dir.path(), c.Args, options);
    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(run.Out, c.Out == kHelp ? help : c.Out) << c.What;
    EXPECT_EQ(run.Err, c.Err) << c.What;
    EXPECT_EQ(dir.Snapshot(), expected) << c.What;
  }
}

}  // namespace
}  // namespace quorvane::testing
