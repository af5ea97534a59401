// Folders named for their sources, end to end: the check, the fix and the
// template walk a scratch repository made with git, and extraction
// refuses a folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

const char kTypo[] = "PRINT \"wrold\"\r\n";

// A repository whose every file holds a typo, so that the findings name
// the sources the walk took.
void MakeTree(const ScratchDir& dir) {
  ASSERT_EQ(RunProgram("/usr/bin/git", dir.path(), {"init", "-q", "tree"}).Status, 0);
  for (const char* name :
       {"tree/a.bas", "tree/B.BI", "tree/c.Bm", "tree/d.txt", "tree/README", "tree/sub/e.bas",
        "tree/sub/deeper/f.BAS", "tree/.hidden/g.bas", "tree/.h.bas", "tree/build/h.bas",
        "tree/x.old.bas", "tree/local/i.bas", "tree/sub/j.bas"}) {
    dir.Write(name, kTypo);
  }
  dir.Write("tree/.gitignore", "build/\n*.old.bas\n");
  dir.Write("tree/sub/.gitignore", "j.bas\n");
  dir.Write("tree/.git/info/exclude", "local/\n");
  std::filesystem::create_directory_symlink("sub", dir / "tree/linked");
  std::filesystem::create_symlink("a.bas", dir / "tree/k.bas");
}

RunResult Check(const ScratchDir& dir, std::vector<std::string> args) {
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  args.insert(args.begin(), {"--check", "--lang=qv_TEST", "-q"});
  RunOptions options;
  options.Environment["XDG_CONFIG_HOME"] = dir / "home";
  return RunQuorvane(dir.path(), args, options);
}

std::string Findings(const std::vector<std::string>& sources) {
  std::string out;
  for (const std::string& source : sources) out += source + ":1:8: wrold\n";
  return out;
}

TEST(Walk, AFolderStandsForItsSources) {
  ScratchDir dir;
  MakeTree(dir);
  struct Case {
    const char* What;
    std::vector<std::string> Args;
    std::vector<std::string> Sources;
  };
  const Case cases[] = {
      {"sorted by name, any case of .bas .bi .bm, links to folders not followed, hidden and "
       "ignored left out",
       {"tree"},
       {"tree/B.BI", "tree/a.bas", "tree/c.Bm", "tree/k.bas", "tree/sub/deeper/f.BAS",
        "tree/sub/e.bas"}},
      {"a last slash changes nothing",
       {"tree/"},
       {"tree/B.BI", "tree/a.bas", "tree/c.Bm", "tree/k.bas", "tree/sub/deeper/f.BAS",
        "tree/sub/e.bas"}},
      {"--hidden takes hidden files and folders, never .git",
       {"--hidden", "tree/sub", "tree/.hidden"},
       {"tree/sub/deeper/f.BAS", "tree/sub/e.bas", "tree/.hidden/g.bas"}},
      {"--no-ignore takes what .gitignore files and .git/info/exclude leave out",
       {"--no-ignore", "tree"},
       {"tree/B.BI", "tree/a.bas", "tree/build/h.bas", "tree/c.Bm", "tree/k.bas",
        "tree/local/i.bas", "tree/sub/deeper/f.BAS", "tree/sub/e.bas", "tree/sub/j.bas",
        "tree/x.old.bas"}},
      {"--extensions", {"--extensions=bi,.BM", "tree"}, {"tree/B.BI", "tree/c.Bm"}},
      {"--exclude: a glob without / matches a name anywhere, a folder with all below it",
       {"--exclude=*.BI", "--exclude=deeper", "tree"},
       {"tree/a.bas", "tree/c.Bm", "tree/k.bas", "tree/sub/e.bas"}},
      {"a glob with / is a path from the current folder",
       {"--exclude=tree/sub/*.bas", "tree"},
       {"tree/B.BI", "tree/a.bas", "tree/c.Bm", "tree/k.bas", "tree/sub/deeper/f.BAS"}},
      {"--exclude leaves out named sources too",
       {"--exclude=*.BI", "tree/a.bas", "tree/B.BI"},
       {"tree/a.bas"}},
  };
  for (const Case& c : cases) {
    const RunResult run = Check(dir, c.Args);
    EXPECT_EQ(run.Out, Findings(c.Sources)) << c.What;
    EXPECT_EQ(run.Status, 1) << c.What << ": " << run.Err;
    EXPECT_EQ(run.Err, "") << c.What;
  }
}

TEST(Walk, GivesTheFindingsOfTheSourcesNamedOneByOne) {
  ScratchDir dir;
  MakeTree(dir);
  dir.Write("tree/sub/e.bas", "' commnet\r\nPRINT \"Helo\"\r\n");
  dir.Write("tree/sub/deeper/f.BAS", "PRINT \"hello\"\r\n");
  const RunResult walked = Check(dir, {"/C", "tree"});
  dir.Write(
      "list.txt",
      "tree/B.BI\ntree/a.bas\ntree/c.Bm\ntree/k.bas\ntree/sub/deeper/f.BAS\ntree/sub/e.bas\n");
  const RunResult named = Check(dir, {"--files-from=list.txt", "/C"});
  EXPECT_EQ(walked.Out, named.Out);
  EXPECT_EQ(walked.Status, named.Status);
  EXPECT_NE(walked.Out.find("tree/sub/e.bas:1:3: commnet\n"), std::string::npos) << walked.Out;
}

TEST(Walk, ListsOfNamesMayNameFolders) {
  ScratchDir dir;
  MakeTree(dir);
  dir.Write("list.txt", "tree/sub\ntree/a.bas\n");
  const RunResult run = Check(dir, {"--files-from=list.txt"});
  EXPECT_EQ(run.Out, Findings({"tree/sub/deeper/f.BAS", "tree/sub/e.bas", "tree/a.bas"}));
}

TEST(Walk, ANameThatReadsAsASourceKeepsReadingSo) {
  ScratchDir dir;
  MakeTree(dir);
  dir.Write("tree.BAS", "PRINT \"Helo\"\r\n");
  const RunResult run = Check(dir, {"tree"});
  EXPECT_EQ(run.Out, "tree.BAS:1:8: Helo\n");
}

TEST(Walk, TheSettingsFilesExcludeAndTheirExtensions) {
  ScratchDir dir;
  MakeTree(dir);
  dir.Write("tree/.quorvane.toml", "exclude = [\"sub/deeper\"]\nextensions = [\"bas\"]\n");
  dir.Write("tree/sub/.quorvane.toml", "exclude = [\"e.bas\"]\n");
  const RunResult run = Check(dir, {"tree"});
  EXPECT_EQ(run.Out, Findings({"tree/a.bas", "tree/k.bas"}));
  EXPECT_EQ(run.Err, "");
}

TEST(Walk, ASettingsFileChangesTheFindingsAsTheOptionsDo) {
  // comments, an exclude, accept and ignore-patterns in the repository's
  // .quorvane.toml against /C, --exclude and a word list on the command line.
  ScratchDir dir;
  ASSERT_EQ(RunProgram("/usr/bin/git", dir.path(), {"init", "-q", "r"}).Status, 0);
  dir.Write("r/a.bas", "PRINT \"wrold Helo zzx\" ' commnet qqx\r\n");
  dir.Write("r/old/b.bas", kTypo);
  dir.Write("words.txt", "Helo\nzzx\n");
  const RunResult plain = Check(dir, {"r"});
  dir.Write(
      "r/.quorvane.toml",
      "comments = true\nexclude = [\"old\"]\naccept = [\"Helo\"]\nignore-patterns = [\"z+x\"]\n");
  const RunResult configured = Check(dir, {"r"});
  const RunResult optioned =
      Check(dir, {"--no-config", "/C", "--exclude=r/old", "--words=words.txt", "r"});
  EXPECT_EQ(plain.Out,
            "r/a.bas:1:8: wrold\nr/a.bas:1:14: Helo\nr/a.bas:1:19: zzx\nr/old/b.bas:1:8: wrold\n");
  EXPECT_EQ(configured.Out, "r/a.bas:1:8: wrold\nr/a.bas:1:26: commnet\nr/a.bas:1:34: qqx\n");
  EXPECT_EQ(configured.Out, optioned.Out);
}

TEST(Walk, TheTemplateWalksAFolder) {
  ScratchDir dir;
  MakeTree(dir);
  const RunResult run = RunQuorvane(dir.path(), {"--po", "-q", "tree/sub"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("#: tree/sub/deeper/f.BAS:1\n#: tree/sub/e.bas:1\nmsgid \"wrold\"\n"),
            std::string::npos)
      << run.Out;
}

TEST(Walk, ExtractionRefusesAFolder) {
  ScratchDir dir;
  MakeTree(dir);
  const RunResult run = RunQuorvane(dir.path(), {"tree"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "quorvane: tree is a folder: give its sources, or --check it\n");
  EXPECT_FALSE(dir.Exists("tree.SPL"));
}

TEST(Walk, AFolderThatCannotBeReadFailsTheRunAndTheRestIsChecked) {
  if (geteuid() == 0 && !CanRunUnprivileged()) GTEST_SKIP() << "root reads every folder";
  ScratchDir dir;
  MakeTree(dir);
  std::filesystem::permissions(dir / "tree/sub/deeper", std::filesystem::perms::none);
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  RunOptions options = Unprivileged();
  options.Environment["XDG_CONFIG_HOME"] = dir / "home";
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  const RunResult run =
      RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "-q", "tree/sub"}, options);
  std::filesystem::permissions(dir / "tree/sub/deeper", std::filesystem::perms::owner_all);
  EXPECT_EQ(run.Out, Findings({"tree/sub/e.bas"}));
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Err, "quorvane: cannot read the folder tree/sub/deeper: Permission denied\n");
}

}  // namespace
}  // namespace quorvane::testing
