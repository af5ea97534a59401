// The rewrite of a source end to end, as an editor's save would be judged:
// runs at once on one source, the access control list, extended
// attributes, owner and links of the file, and the files named when it
// fails. The built binary on real files in a scratch folder.
#include <acl/libacl.h>
#include <gtest/gtest.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

std::vector<std::string> FixArgs(const std::string& list, const std::vector<std::string>& more) {
  std::vector<std::string> all = {"--check", "--lang=qv_TEST", "--fix-from=" + list};
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

RunResult Fix(const ScratchDir& dir, const std::vector<std::string>& args,
              const RunOptions& options = {}) {
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  return RunQuorvane(dir.path(), FixArgs("fixes.txt", args), options);
}

struct stat StatOf(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

// Two fixes of one source at once, each of its own word: either both
// changes are in (one run read what the other wrote), or the one that lost
// says so, with status 2, and changed nothing; never do both say they made
// their change while one of them is gone. The backup holds bytes a run
// read, never the other run's new file in place of the original.
// 400 rounds in all, in shards that run at once, each in a folder of its own.
class TwoFixesAtOnce : public ::testing::TestWithParam<int> {};

constexpr int kFixShards = 4;

TEST_P(TwoFixesAtOnce, NeverLoseOne) {
  ScratchDir dir;
  dir.Write("a.txt", "world->worlds\n");
  dir.Write("b.txt", "hello->goodbye\n");
  const std::string original = "PRINT \"hello world\"\r\n";
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  int both = 0;
  int refused = 0;
  for (int round = 0; round < 400 / kFixShards; ++round) {
    dir.Write("P.BAS", original);
    unlink((dir / "P.BAS~").c_str());
    StartedRun a(QUORVANE_BINARY, dir.path(), FixArgs("a.txt", {"P.BAS"}));
    StartedRun b(QUORVANE_BINARY, dir.path(), FixArgs("b.txt", {"P.BAS"}));
    const RunResult first = a.Wait();
    const RunResult second = b.Wait();
    const std::string now = dir.Read("P.BAS");
    const std::string backup = dir.Read("P.BAS~");
    if (first.Status == 0 && second.Status == 0) {
      ASSERT_EQ(now, "PRINT \"goodbye worlds\"\r\n") << "round " << round;
      ASSERT_TRUE(backup == "PRINT \"hello worlds\"\r\n" || backup == "PRINT \"goodbye world\"\r\n")
          << "round " << round << ": " << backup;
      ++both;
      continue;
    }
    ++refused;
    ASSERT_TRUE((first.Status == 0 && second.Status == 2) ||
                (first.Status == 2 && second.Status == 0))
        << "round " << round << ": " << first.Status << " " << second.Status << " " << first.Err
        << second.Err;
    const RunResult& lost = first.Status == 2 ? first : second;
    ASSERT_EQ(lost.Err, "quorvane: cannot fix P.BAS: it changed on disk since it was read\n")
        << round;
    ASSERT_EQ(lost.Out, "") << round;
    ASSERT_EQ(now, first.Status == 0 ? "PRINT \"hello worlds\"\r\n" : "PRINT \"goodbye world\"\r\n")
        << round;
    ASSERT_EQ(backup, original) << round;
  }
  std::cout << both << " rounds with both changes in, " << refused << " with one refused\n";
}

INSTANTIATE_TEST_SUITE_P(Rewrite, TwoFixesAtOnce, ::testing::Range(0, kFixShards));

std::string AclText(const std::string& path) {
  const acl_t list = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (list == nullptr) return "";
  char* text = acl_to_any_text(list, nullptr, ',', 0);
  std::string result = text == nullptr ? "" : text;
  acl_free(text);
  acl_free(list);
  return result;
}

std::string AttributeOf(const std::string& path, const char* name) {
  char value[256];
  const ssize_t length = getxattr(path.c_str(), name, value, sizeof value);
  return length < 0 ? "" : std::string(value, static_cast<std::size_t>(length));
}

// The group of the file keeps its bits (the list's mask is not made them),
// another user keeps their entry, and a note in an attribute stays.
TEST(Rewrite, TheAccessListAndExtendedAttributesAreKept) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("fixes.txt", "wrold->world\n");
  chmod((dir / "P.BAS").c_str(), 0640);
  const acl_t list = acl_from_text("u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---");
  ASSERT_NE(list, nullptr);
  if (acl_set_file((dir / "P.BAS").c_str(), ACL_TYPE_ACCESS, list) != 0) {
    acl_free(list);
    GTEST_SKIP() << "this file system keeps no access control lists";
  }
  acl_free(list);
  ASSERT_EQ(setxattr((dir / "P.BAS").c_str(), "user.note", "kept", 4, 0), 0);
  const std::string acl_before = AclText(dir / "P.BAS");
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  for (const char* named : {"", "1"}) {
    dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
    const RunResult run =
        RunQuorvane(dir.path(), FixArgs("fixes.txt", {"--no-backup", "P.BAS"}), [&] {
          RunOptions options;
          if (*named != '\0') options.Environment["QUORVANE_NAMED_TEMPORARY_FILES"] = named;
          return options;
        }());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"world\"\r\n");
    EXPECT_EQ(AclText(dir / "P.BAS"), acl_before) << named;
    EXPECT_EQ(AttributeOf(dir / "P.BAS", "user.note"), "kept") << named;
    EXPECT_EQ(StatOf(dir / "P.BAS").st_mode & 07777, 0660u)
        << named;  // the mask as the group's bits, as before
  }
}

// A folder where nobody may write, and a source in it that belongs to
// root: nobody may write the source, but a new file of nobody's could not
// be made root's.
TEST(Rewrite, AnotherUsersSourceWhoseOwnerCannotBeKeptIsRefused) {
  if (geteuid() != 0 || !CanRunUnprivileged())
    GTEST_SKIP() << "needs root, and nobody to run the binary";
  ScratchDir dir;
  chmod(dir.path().c_str(), 0777);
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("fixes.txt", "wrold->world\n");
  chmod((dir / "P.BAS").c_str(), 06777);
  chmod((dir / "fixes.txt").c_str(), 0644);
  const auto before = dir.Snapshot();
  const RunResult run = Fix(dir, {"P.BAS"}, Unprivileged());
  EXPECT_EQ(run.Err,
            "quorvane: cannot fix P.BAS: it belongs to another user, and a new file could not be "
            "given its "
            "owner\n");
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(dir.Snapshot(), before);
  EXPECT_EQ(StatOf(dir / "P.BAS").st_uid, 0u);
  EXPECT_EQ(StatOf(dir / "P.BAS").st_mode & 07777, 06777u);
}

TEST(Rewrite, ASourceOfSeveralHardLinksIsRewrittenWithAWarning) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("fixes.txt", "wrold->world\n");
  link((dir / "P.BAS").c_str(), (dir / "OTHER.BAS").c_str());
  const RunResult run = Fix(dir, {"--no-backup", "P.BAS"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "quorvane: warning: P.BAS had 2 hard links; the others keep the old text\n");
  EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"world\"\r\n");
  EXPECT_EQ(dir.Read("OTHER.BAS"), "PRINT \"wrold\"\r\n");
}

// A re-read of the new bytes that fails is a failure, as a failed write is.
TEST(Rewrite, AFailedRereadOfTheNewBytesIsAFailure) {
  ScratchDir dir;
  const std::string source = "PRINT \"helo\"\r\n" + std::string(20000, 'X') + "\r\n";
  dir.Write("P.BAS", source);
  dir.Write("fixes.txt", "helo->hello\n");
  RunOptions limited = SizeLimit(static_cast<long>(source.size()));
  const RunResult run = Fix(dir, {"P.BAS"}, limited);
  EXPECT_EQ(run.Status, 2) << run.Err;
  EXPECT_NE(run.Err, "");
  EXPECT_EQ(dir.Read("P.BAS"), source);
  EXPECT_FALSE(dir.Exists("P.BAS~"));
}

// Another user's symbolic link in a folder anyone may write, with the
// sticky bit, is not followed to rewrite what it leads to, whatever the
// kernel's own setting.
TEST(Rewrite, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give the link another owner";
  ScratchDir dir;
  dir.Write("secret.bas", "PRINT \"wrold\"\r\n");
  mkdir((dir / "shared").c_str(), 01777);
  chmod((dir / "shared").c_str(), 01777);
  dir.Write("fixes.txt", "wrold->world\n");
  ASSERT_EQ(symlink((dir / "secret.bas").c_str(), (dir / "shared/P.BAS").c_str()), 0);
  ASSERT_EQ(lchown((dir / "shared/P.BAS").c_str(), 65534, 65534), 0);
  const auto before = dir.Snapshot();
  const RunResult run = Fix(dir, {"shared/P.BAS"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Err,
            "quorvane: cannot write shared/P.BAS: another user's symbolic link in a shared folder "
            "with the "
            "sticky bit\n");
  EXPECT_EQ(dir.Snapshot(), before);
}

// The file that failed is named: the backup, the folder. Nothing is left.
TEST(Rewrite, TheBackupOrFolderThatFailedIsNamed) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  dir.Write("fixes.txt", "wrold->world\n");
  mkdir((dir / "P.BAS~").c_str(), 0755);
  const auto before = dir.Snapshot();
  RunResult run = Fix(dir, {"P.BAS"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Err,
            "quorvane: cannot write P.BAS: cannot make its backup P.BAS~: Is a directory\n");
  EXPECT_EQ(dir.Snapshot(), before);
  if (geteuid() != 0 || !CanRunUnprivileged()) return;
  ScratchDir other;
  chmod(other.path().c_str(), 0755);
  other.Write("P.BAS", "PRINT \"wrold\"\r\n");
  other.Write("fixes.txt", "wrold->world\n");
  chmod((other / "P.BAS").c_str(), 0666);
  chown((other / "P.BAS").c_str(), 65534, 65534);
  run = Fix(other, {"P.BAS"}, Unprivileged());
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Err,
            "quorvane: cannot write P.BAS: cannot write in its folder .: Permission denied\n");
  EXPECT_EQ(other.Read("P.BAS"), "PRINT \"wrold\"\r\n");
}

// Another user's source in a folder with the sticky bit could be written
// but not replaced: it is refused before anything is made, no backup left.
TEST(Rewrite, AnotherUsersSourceInAStickyFolderIsRefusedFirst) {
  if (geteuid() != 0 || !CanRunUnprivileged())
    GTEST_SKIP() << "needs root, and nobody to run the binary";
  ScratchDir dir;
  chmod(dir.path().c_str(), 0755);
  mkdir((dir / "shared").c_str(), 01777);
  chmod((dir / "shared").c_str(), 01777);
  dir.Write("shared/P.BAS", "PRINT \"wrold\"\r\n");
  chmod((dir / "shared/P.BAS").c_str(), 0666);
  dir.Write("fixes.txt", "wrold->world\n");
  chmod((dir / "fixes.txt").c_str(), 0644);
  const auto before = dir.Snapshot();
  const RunResult run = Fix(dir, {"shared/P.BAS"}, Unprivileged());
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(
      run.Err,
      "quorvane: cannot write shared/P.BAS: another user's file in a folder with the sticky bit\n");
  EXPECT_EQ(dir.Snapshot(), before);
}

// Only what a run writes may meet the limit of the file size: a source
// larger than it is read, checked, fixed in a diff and put in a template
// without a copy of it through a file.
TEST(Rewrite, OnlyTheOutputsMeetTheFileSizeLimit) {
  ScratchDir dir;
  std::string source = "PRINT \"wrold\"\r\n";
  for (int i = 0; i < 4000; ++i) source += "X = 1\r\n";
  dir.Write("P.BAS", source);
  dir.Write("fixes.txt", "wrold->world\n");
  const RunOptions limited = SizeLimit(static_cast<long>(source.size() / 2));
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  const std::vector<std::string> runs[] = {
      {"--check", "--lang=qv_TEST", "P.BAS"},
      {"--check", "--lang=qv_TEST", "--fix-from=fixes.txt", "--diff", "P.BAS"},
      {"--po", "P.BAS"},
  };
  for (const std::vector<std::string>& args : runs) {
    const RunResult run = RunQuorvane(dir.path(), args, limited);
    EXPECT_EQ(run.Err, "") << args[1];
    EXPECT_LE(run.Status, 1) << args[1];
    EXPECT_NE(run.Out, "") << args[1];
  }
  EXPECT_EQ(dir.Read("P.BAS"), source);
}

}  // namespace
}  // namespace quorvane::testing
