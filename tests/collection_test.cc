// Runs over several sources whose extracts collide, end to end: no source
// and no extract written in the run is ever overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

// Each source holds its own name as a literal, so that every extract shows
// whose it is.
std::string SourceOf(const std::string& name) { return "PRINT \"" + name + "\"\r\n"; }
std::string RecordsOf(const std::string& name) { return "1: \"" + name + "\"\r\n"; }

struct CollisionCase {
  const char* What;
  std::vector<std::string> Sources;                        // files made first
  std::vector<std::pair<std::string, std::string>> Links;  // hard links: file, new name
  std::vector<std::string> Args;
  int Status;
  std::string Out;  // after the banner
  std::string Err;
  std::map<std::string, std::string> Extracts;  // extract made: the source it holds
};

std::string Made(const std::string& source, const std::string& extract) {
  return Progress(source, extract) + Completion(extract);
}

const CollisionCase kCases[] = {
    {"first-period twins",
     {"p5.bas_arc.bas", "p5.bas_box.bas", "checkers.bas", "checkers.annotated.bas"},
     {},
     {"p5.bas_arc.bas", "p5.bas_box.bas", "checkers.bas", "checkers.annotated.bas"},
     1,
     Made("p5.bas_arc.bas", "p5.SPL") + Made("checkers.bas", "checkers.SPL") +
         "2 extracts created, 2 sources failed.\r\n",
     "quorvane: cannot create p5.SPL for p5.bas_box.bas: already written for p5.bas_arc.bas in "
     "this run\n"
     "quorvane: cannot create checkers.SPL for checkers.annotated.bas: already written for "
     "checkers.bas in this run\n",
     {{"p5.SPL", "p5.bas_arc.bas"}, {"checkers.SPL", "checkers.bas"}}},
    {"case twins",
     {"foo.bas", "FOO.BAS"},
     {},
     {"foo.bas", "FOO.BAS"},
     1,
     Made("foo.bas", "foo.SPL") + "1 extract created, 1 source failed.\r\n",
     "quorvane: cannot create FOO.SPL for FOO.BAS: already written for foo.bas in this run\n",
     {{"foo.SPL", "foo.bas"}}},
    {"case twins the other way round",
     {"foo.bas", "FOO.BAS"},
     {},
     {"FOO.BAS", "foo.bas"},
     1,
     Made("FOO.BAS", "FOO.SPL") + "1 extract created, 1 source failed.\r\n",
     "quorvane: cannot create foo.SPL for foo.bas: already written for FOO.BAS in this run\n",
     {{"FOO.SPL", "FOO.BAS"}}},
    // The switch upper-cases both names, which then name one file.
    {"case twins under the switch",
     {"foo.bas", "FOO.BAS"},
     {},
     {"foo.bas", "FOO.BAS", "/c"},
     0,
     Made("FOO.BAS", "FOO.SPL") + "1 extract created, 0 sources failed.\r\n",
     "quorvane: warning: FOO.BAS is the same file as FOO.BAS: it is extracted once\n",
     {{"FOO.SPL", "FOO.BAS"}}},
    {"a source that is another's extract by name",
     {"a.bas", "a.spl"},
     {},
     {"a.bas", "a.spl"},
     1,
     "0 extracts created, 2 sources failed.\r\n",
     "quorvane: cannot create a.SPL: it is the source a.spl of this run\n"
     "quorvane: cannot create a.SPL: it is the source file itself\n",
     {}},
    {"a source that is another's extract by hard link",
     {"a.bas", "b.bas"},
     {{"b.bas", "a.SPL"}},
     {"a.bas", "b.bas"},
     1,
     Made("b.bas", "b.SPL") + "1 extract created, 1 source failed.\r\n",
     "quorvane: cannot create a.SPL: it is the source b.bas of this run\n",
     {{"b.SPL", "b.bas"}}},
    {"names with blanks, quoted in the messages",
     {"my a.bas", "my b.bas"},
     {{"my b.bas", "my a.SPL"}},
     {"my a.bas", "my b.bas", "my a.bas"},
     1,
     Made("'my b.bas'", "'my b.SPL'") + "1 extract created, 1 source failed.\r\n",
     "quorvane: cannot create 'my a.SPL': it is the source 'my b.bas' of this run\n"
     "quorvane: warning: 'my a.bas' is the same file as 'my a.bas': it is extracted once\n",
     {{"my b.SPL", "my b.bas"}}},
    {"the same source twice",
     {"a.bas"},
     {},
     {"a.bas", "a.bas"},
     0,
     Made("a.bas", "a.SPL") + "1 extract created, 0 sources failed.\r\n",
     "quorvane: warning: a.bas is the same file as a.bas: it is extracted once\n",
     {{"a.SPL", "a.bas"}}},
    {"the same source under two names",
     {"a.bas"},
     {{"a.bas", "also.bas"}},
     {"also.bas", "a.bas"},
     0,
     Made("also.bas", "also.SPL") + "1 extract created, 0 sources failed.\r\n",
     "quorvane: warning: a.bas is the same file as also.bas: it is extracted once\n",
     {{"also.SPL", "a.bas"}}},
    {"a collision in the middle of a longer list",
     {"a.bas", "m.bas", "m.old.bas", "z.bas"},
     {},
     {"a.bas", "m.bas", "m.old.bas", "nothere.bas", "z.bas"},
     1,
     Made("a.bas", "a.SPL") + Made("m.bas", "m.SPL") + Made("z.bas", "z.SPL") +
         "3 extracts created, 2 sources failed.\r\n",
     "quorvane: cannot create m.SPL for m.old.bas: already written for m.bas in this run\n"
     "quorvane: cannot open nothere.bas: No such file or directory\n",
     {{"a.SPL", "a.bas"}, {"m.SPL", "m.bas"}, {"z.SPL", "z.bas"}}},
};

TEST(Collection, CollidingExtractsAreRefusedAndNothingIsLost) {
  for (const CollisionCase& c : kCases) {
    ScratchDir dir;
    for (const std::string& source : c.Sources) dir.Write(source, SourceOf(source));
    for (const auto& [file, name] : c.Links) link((dir / file).c_str(), (dir / name).c_str());
    std::map<std::string, std::string> expected = dir.Snapshot();
    for (const auto& [extract, source] : c.Extracts)
      expected[extract] = "file " + RecordsOf(source);

    const RunResult run = RunQuorvane(dir.path(), c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(run.Out, Banner() + c.Out) << c.What;
    EXPECT_EQ(run.Err, c.Err) << c.What;
    EXPECT_EQ(dir.Snapshot(), expected) << c.What;
  }
}

// An older extract is replaced by the first source that names it, and
// kept from the second; so too when the first source makes the very bytes
// the older extract holds, and it stays in place.
TEST(Collection, OlderExtractIsReplacedOnce) {
  for (const std::string& older : {std::string("old records\r\n"), RecordsOf("m.old.bas")}) {
    ScratchDir dir;
    dir.Write("m.bas", SourceOf("m.bas"));
    dir.Write("m.old.bas", SourceOf("m.old.bas"));
    dir.Write("M.SPL", older);
    const RunResult run = RunQuorvane(dir.path(), {"m.old.bas", "m.bas"});
    EXPECT_EQ(run.Status, 1) << older;
    EXPECT_EQ(
        run.Err,
        "quorvane: cannot create m.SPL for m.bas: already written for m.old.bas in this run\n")
        << older;
    const std::map<std::string, std::string> expected = {
        {"m.bas", "file " + SourceOf("m.bas")},
        {"m.old.bas", "file " + SourceOf("m.old.bas")},
        {"M.SPL", "file " + RecordsOf("m.old.bas")}};
    EXPECT_EQ(dir.Snapshot(), expected) << older;
  }
}

// Identical runs at once, each over one source and thirty more that give
// the same extract name: every run keeps the name for the first source,
// whichever run's copy of that extract is there when a later source comes
// to it, so the extract holds the first source's records at the end.
TEST(Collection, IdenticalRunsAtOnceKeepTheFirstSourcesExtract) {
  ScratchDir dir;
  std::vector<std::string> args = {"-q", "a.x.bas"};
  dir.Write("a.x.bas", SourceOf("a.x.bas"));
  for (int i = 10; i < 40; ++i) {
    std::string name = "a.y";
    name += std::to_string(i);
    name += ".bas";
    dir.Write(name, SourceOf(name));
    args.push_back(name);
  }
  for (int round = 0; round < 40; ++round) {
    unlink((dir / "a.SPL").c_str());
    std::vector<std::unique_ptr<StartedRun>> runs;
    for (int i = 0; i < 6; ++i)
      runs.push_back(std::make_unique<StartedRun>(QUORVANE_BINARY, dir.path(), args));
    for (auto& run : runs) {
      const RunResult result = run->Wait();
      ASSERT_EQ(result.Status, 1) << result.Err;
      ASSERT_EQ(result.Err.find("a.SPL for a.x.bas"), std::string::npos) << result.Err;
    }
    ASSERT_EQ(dir.Read("a.SPL"), RecordsOf("a.x.bas")) << "round " << round;
  }
}

// A file of the collection whose name holds backslashes and dots is that
// file: neither its extract nor its fix reaches out of the folder, with or
// without /C, and a name typed with backslashes still climbs as written.
TEST(Collection, ABackslashInAFileNameIsAByteOfIt) {
  ScratchDir dir;
  mkdir((dir / "c").c_str(), 0755);
  mkdir((dir / "c/evil").c_str(), 0755);
  mkdir((dir / "v").c_str(), 0755);
  const std::string hostile = "evil\\..\\..\\v\\p.bas";
  dir.Write("c/" + hostile, "PRINT \"wrold\"\r\n");
  dir.Write("v/p.bas", "PRINT \"outside\"\r\n");
  dir.Write("c/fixes.txt", "wrold->world\n");
  const auto outside = ReadFile(dir / "v/p.bas");
  for (const char* comments : {"", "/C"}) {
    std::vector<std::string> args = {"-q", hostile};
    if (*comments != '\0') args.push_back(comments);
    const RunResult run = RunQuorvane(dir / "c", args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "v/p.SPL")) << comments;
    EXPECT_FALSE(std::filesystem::exists(dir / "v/P.SPL")) << comments;
  }
  EXPECT_EQ(dir.Read("c/evil\\..\\..\\v\\p.SPL"), "1: \"wrold\"\r\n");
  EXPECT_FALSE(std::filesystem::exists(
      dir / "c/EVIL\\..\\..\\V\\P.SPL"));  // the same extract, found ignoring case
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const RunResult fix =
      RunQuorvane(dir / "c", {"--check", "--lang=qv_TEST", "--fix-from=fixes.txt", hostile});
  EXPECT_EQ(fix.Status, 0) << fix.Err;
  EXPECT_EQ(dir.Read("c/" + hostile), "PRINT \"world\"\r\n");
  EXPECT_EQ(dir.Read("c/" + hostile + "~"), "PRINT \"wrold\"\r\n");
  EXPECT_EQ(dir.Read("v/p.bas"), outside);
  EXPECT_FALSE(std::filesystem::exists(dir / "v/p.bas~"));
  // Typed as DOS wrote it, a name with backslashes climbs.
  const RunResult typed = RunQuorvane(dir / "c/evil", {"-q", "..\\..\\V\\P.BAS"});
  EXPECT_EQ(typed.Status, 0) << typed.Err;
  EXPECT_EQ(dir.Read("v/P.SPL"), "1: \"outside\"\r\n");
}

}  // namespace
}  // namespace quorvane::testing
