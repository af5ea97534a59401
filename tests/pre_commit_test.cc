// The hook of .pre-commit-hooks.yaml run by Debian's pre-commit, with
// try-repo on a scratch repository: it fails on a staged source with a
// typo, naming it, and passes once the word is accepted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const char kPreCommit[] = "/usr/bin/pre-commit";
const char kGit[] = "/usr/bin/git";

RunOptions Environment(const ScratchDir& dir) {
  RunOptions options;
  const std::string build_folder = std::filesystem::path(QUORVANE_BINARY).parent_path().string();
  const char* path = getenv("PATH");
  options.Environment = {
      {"PATH", build_folder + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
      {"DICPATH", QUORVANE_TEST_DICTIONARY_DIR},
      {"PRE_COMMIT_HOME", dir / "cache"},
      {"XDG_CONFIG_HOME", dir / "home"},
      {"GIT_AUTHOR_NAME", "t"},
      {"GIT_AUTHOR_EMAIL", "t@example.org"},
      {"GIT_COMMITTER_NAME", "t"},
      {"GIT_COMMITTER_EMAIL", "t@example.org"},
  };
  return options;
}

RunResult Git(const ScratchDir& dir, const std::string& folder,
              const std::vector<std::string>& args) {
  return RunProgram(kGit, dir / folder, args, Environment(dir));
}

TEST(PreCommit, TheHookChecksTheStagedSources) {
  if (access(kPreCommit, X_OK) != 0) GTEST_SKIP() << "pre-commit is not installed";
  ScratchDir dir;
  // The hook's repository holds the project's hook definition alone.
  dir.Write("hooks/.pre-commit-hooks.yaml",
            ReadFile(QUORVANE_SOURCE_DIR "/.pre-commit-hooks.yaml"));
  ASSERT_EQ(Git(dir, "hooks", {"init", "-q"}).Status, 0);
  ASSERT_EQ(Git(dir, "hooks", {"add", "."}).Status, 0);
  ASSERT_EQ(Git(dir, "hooks", {"commit", "-q", "-m", "hooks"}).Status, 0);

  dir.Write("work/.quorvane.toml", "lang = [\"qv_TEST\"]\ncomments = true\n");
  dir.Write("work/GAME.BAS", "PRINT \"hello world\" ' wrold\r\n");
  dir.Write("work/notes.txt", "wrold\n");
  ASSERT_EQ(Git(dir, "work", {"init", "-q"}).Status, 0);
  ASSERT_EQ(Git(dir, "work", {"add", "."}).Status, 0);
  const RunResult failed = RunProgram(kPreCommit, dir / "work",
                                      {"try-repo", dir / "hooks", "quorvane"}, Environment(dir));
  EXPECT_NE(failed.Status, 0) << failed.Out << failed.Err;
  EXPECT_NE(failed.Out.find("GAME.BAS:1:23: wrold"), std::string::npos) << failed.Out << failed.Err;
  EXPECT_EQ(failed.Out.find("notes.txt"), std::string::npos) << failed.Out;

  dir.Write("work/.quorvane-words", "wrold\n");
  ASSERT_EQ(Git(dir, "work", {"add", "."}).Status, 0);
  const RunResult passed = RunProgram(kPreCommit, dir / "work",
                                      {"try-repo", dir / "hooks", "quorvane"}, Environment(dir));
  EXPECT_EQ(passed.Status, 0) << passed.Out << passed.Err;
}

}  // namespace
}  // namespace quorvane::testing
