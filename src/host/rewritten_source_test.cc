#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <string>

#include "host/replacement.h"
#include "host/source_stamp.h"
#include "scratch.h"

namespace quorvane {
namespace {

using Snapshot = std::map<std::string, std::string>;

SourceStamp StampOfPath(const std::string& path) {
  SourceStamp stamp;
  const int handle = open(path.c_str(), O_RDONLY);
  EXPECT_GE(handle, 0);
  EXPECT_EQ(StampSource(handle, stamp), 0);
  close(handle);
  return stamp;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(SourceRewrite, ReplacesTheSourceKeepingItsPermissionsAndTheOldOneAsBackup) {
  testing::ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"teh\"\r\n");
  chmod((dir / "P.BAS").c_str(), 0640);
  const SourceStamp stamp = StampOfPath(dir / "P.BAS");
  const RewriteResult result = RewriteSource(dir / "P.BAS", stamp, "PRINT \"the\"\r\n", true);
  EXPECT_EQ(result.Outcome, RewriteOutcome::kWritten);
  EXPECT_EQ(dir.Snapshot(),
            (Snapshot{{"P.BAS", "file PRINT \"the\"\r\n"}, {"P.BAS~", "file PRINT \"teh\"\r\n"}}));
  EXPECT_EQ(ModeOf(dir / "P.BAS"), 0640u);
  EXPECT_EQ(ModeOf(dir / "P.BAS~"), 0640u);
}

TEST(SourceRewrite, WithoutBackupAnOlderBackupStays) {
  testing::ScratchDir dir;
  dir.Write("P.BAS", "old");
  dir.Write("P.BAS~", "older");
  const RewriteResult result =
      RewriteSource(dir / "P.BAS", StampOfPath(dir / "P.BAS"), "new", false);
  EXPECT_EQ(result.Outcome, RewriteOutcome::kWritten);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"P.BAS", "file new"}, {"P.BAS~", "file older"}}));
}

TEST(SourceRewrite, ALinkedSourceIsRewrittenWhereItIs) {
  testing::ScratchDir dir;
  dir.Write("real.bas", "old");
  symlink("real.bas", (dir / "P.BAS").c_str());
  const RewriteResult result =
      RewriteSource(dir / "P.BAS", StampOfPath(dir / "P.BAS"), "new", true);
  EXPECT_EQ(result.Outcome, RewriteOutcome::kWritten);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"P.BAS", "link to real.bas"},
                                      {"real.bas", "file new"},
                                      {"real.bas~", "file old"}}));
}

TEST(SourceRewrite, ASourceChangedSinceItWasReadIsRefused) {
  testing::ScratchDir dir;
  dir.Write("P.BAS", "old");
  const SourceStamp stamp = StampOfPath(dir / "P.BAS");
  dir.Write("P.BAS", "other");
  EXPECT_EQ(RewriteSource(dir / "P.BAS", stamp, "new", true).Outcome, RewriteOutcome::kChanged);
  // The same size, another file in its place.
  dir.Write("Q.BAS", "old");
  const SourceStamp replaced = StampOfPath(dir / "Q.BAS");
  dir.Write("R.BAS", "old");
  rename((dir / "R.BAS").c_str(), (dir / "Q.BAS").c_str());
  EXPECT_EQ(RewriteSource(dir / "Q.BAS", replaced, "new", true).Outcome, RewriteOutcome::kChanged);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"P.BAS", "file other"}, {"Q.BAS", "file old"}}));
}

TEST(SourceRewrite, AReadOnlySourceIsRefusedEvenToTheSuperuser) {
  testing::ScratchDir dir;
  dir.Write("P.BAS", "old");
  chmod((dir / "P.BAS").c_str(), 0444);
  EXPECT_EQ(RewriteSource(dir / "P.BAS", StampOfPath(dir / "P.BAS"), "new", true).Outcome,
            RewriteOutcome::kReadOnly);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"P.BAS", "file old"}}));
}

TEST(SourceRewrite, AFailedWriteLeavesTheSourceAndNoTemporaryFile) {
  testing::ScratchDir dir;
  dir.Write("P.BAS", "old");
  const SourceStamp stamp = StampOfPath(dir / "P.BAS");
  struct rlimit before;
  getrlimit(RLIMIT_FSIZE, &before);
  const auto signal_before = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &small);
  const RewriteResult result = RewriteSource(dir / "P.BAS", stamp, "much longer", true);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, signal_before);
  EXPECT_EQ(result.Outcome, RewriteOutcome::kFailed);
  EXPECT_EQ(result.Error, EFBIG);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"P.BAS", "file old"}}));
}

TEST(SourceRewrite, ADeviceIsNoSourceToRewrite) {
  const std::string path = "/dev/null";
  EXPECT_EQ(RewriteSource(path, StampOfPath(path), "new", true).Outcome,
            RewriteOutcome::kNotRegular);
}

// Until the last byte is written the new file is its writer's alone; the
// source's mode, set-user-ID bit and all, comes only once it is complete.
TEST(SourceRewrite, TheNewFileGetsTheModeOnlyOnceComplete) {
  for (const char* named : {"", "1"}) {
    if (*named != '\0') setenv("QUORVANE_NAMED_TEMPORARY_FILES", named, 1);
    testing::ScratchDir dir;
    dir.Write("P.BAS", "old");
    chmod((dir / "P.BAS").c_str(), 06755);
    const SourceStamp stamp = StampOfPath(dir / "P.BAS");
    Replacement file;
    ASSERT_EQ(BeginReplacement(dir / "P.BAS", file, {&stamp, false}), 0);
    ASSERT_EQ(WriteReplacement(file, "new"), 0);
    struct stat written {};
    fstat(file.Handle, &written);
    EXPECT_EQ(written.st_mode & 07777, 0600u) << named;
    EXPECT_EQ(written.st_uid, geteuid()) << named;
    ASSERT_EQ(FinishReplacement(file), 0);
    EXPECT_EQ(ModeOf(dir / "P.BAS"), 06755u) << named;
    EXPECT_EQ(dir.Snapshot(), (Snapshot{{"P.BAS", "file new"}})) << named;
    unsetenv("QUORVANE_NAMED_TEMPORARY_FILES");
  }
}

// A temporary name is random, so that leftovers, or names planted,
// seldom meet it, and never stop the rewrite; these, this user's and
// locked by nobody, are taken for leftovers and removed.
TEST(SourceRewrite, NamesLeftBesideTheSourceDoNotStopIt) {
  setenv("QUORVANE_NAMED_TEMPORARY_FILES", "1", 1);
  testing::ScratchDir dir;
  dir.Write("P.BAS", "old");
  for (int i = 1; i <= 100; ++i) dir.Write(".P.BAS.quorvane-" + std::to_string(i), "");
  const RewriteResult result =
      RewriteSource(dir / "P.BAS", StampOfPath(dir / "P.BAS"), "new", false);
  unsetenv("QUORVANE_NAMED_TEMPORARY_FILES");
  EXPECT_EQ(result.Outcome, RewriteOutcome::kWritten);
  EXPECT_EQ(dir.Read("P.BAS"), "new");
  EXPECT_EQ(dir.Snapshot().size(), 1u);
}

// Temporary files a process killed outright left beside the source go at
// the next rewrite: this user's, whose lock no process holds. One a run
// holds locked, another user's, and other names stay.
TEST(SourceRewrite, StaleTemporaryFilesAreRemoved) {
  for (const char* named : {"", "1"}) {
    if (*named != '\0') setenv("QUORVANE_NAMED_TEMPORARY_FILES", named, 1);
    testing::ScratchDir dir;
    dir.Write("P.BAS", "old");
    dir.Write(".P.BAS.quorvane-1", "left by an older build");
    dir.Write(".P.BAS.quorvane-aB3xY9", "left by a run killed outright");
    dir.Write(".P.BAS.quorvane-held00", "being written");
    dir.Write(".P.BAS.quorvane-x.y", "not of the form");
    dir.Write(".Q.BAS.quorvane-zzzzzz", "another file's");
    const int held = open((dir / ".P.BAS.quorvane-held00").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    if (geteuid() == 0) {
      dir.Write(".P.BAS.quorvane-theirs", "another user's");
      chown((dir / ".P.BAS.quorvane-theirs").c_str(), 65534, 65534);
    }
    const RewriteResult result =
        RewriteSource(dir / "P.BAS", StampOfPath(dir / "P.BAS"), "new", false);
    close(held);
    unsetenv("QUORVANE_NAMED_TEMPORARY_FILES");
    EXPECT_EQ(result.Outcome, RewriteOutcome::kWritten);
    EXPECT_FALSE(dir.Exists(".P.BAS.quorvane-1")) << named;
    EXPECT_FALSE(dir.Exists(".P.BAS.quorvane-aB3xY9")) << named;
    EXPECT_TRUE(dir.Exists(".P.BAS.quorvane-held00")) << named;
    EXPECT_TRUE(dir.Exists(".P.BAS.quorvane-x.y")) << named;
    EXPECT_TRUE(dir.Exists(".Q.BAS.quorvane-zzzzzz")) << named;
    if (geteuid() == 0) {
      EXPECT_TRUE(dir.Exists(".P.BAS.quorvane-theirs")) << named;
    }
    EXPECT_EQ(dir.Read("P.BAS"), "new");
  }
}

}  // namespace
}  // namespace quorvane
