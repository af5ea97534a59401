#include "host/word_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/project_word.h"
#include "scratch.h"

namespace quorvane {
namespace {

int Add(const std::string& path, std::string_view word) {
  const char* refusal = nullptr;
  return AddWordLine(path, word, refusal);
}

TEST(WordFile, TheNearestOneAboveTheSourceElseANewOneBesideIt) {
  testing::ScratchDir dir;
  mkdir((dir / "a").c_str(), 0777);
  mkdir((dir / "a/b").c_str(), 0777);
  const std::string root = std::filesystem::canonical(dir.path()).string();
  EXPECT_EQ(ProjectWordFileOf(dir / "a/b/P.BAS"), root + "/a/b/.quorvane-words");
  dir.Write(".quorvane-words", "");
  EXPECT_EQ(ProjectWordFileOf(dir / "a/b/P.BAS"), root + "/.quorvane-words");
  dir.Write("a/.quorvane-words", "");
  EXPECT_EQ(ProjectWordFileOf(dir / "a/b/P.BAS"), root + "/a/.quorvane-words");
}

// In a repository, the check reads no word file above its root: a word
// goes to the nearest file up to the root, else to a new one at the root.
TEST(WordFile, InARepositoryNoneAboveItsRoot) {
  testing::ScratchDir dir;
  mkdir((dir / "r").c_str(), 0777);
  mkdir((dir / "r/.git").c_str(), 0777);
  mkdir((dir / "r/src").c_str(), 0777);
  dir.Write(".quorvane-words", "above\n");
  const std::string root = std::filesystem::canonical(dir.path()).string();
  Text file;
  Text reason;
  ASSERT_EQ(AddProjectWord(dir / "r/src/P.BAS", "progam", file, reason), 0) << reason;
  EXPECT_EQ(file, root + "/r/.quorvane-words");
  EXPECT_EQ(dir.Read("r/.quorvane-words"), "progam\n");
  EXPECT_EQ(dir.Read(".quorvane-words"), "above\n");
  dir.Write("r/src/.quorvane-words", "near");
  ASSERT_EQ(AddProjectWord(dir / "r/src/P.BAS", "second", file, reason), 0);
  EXPECT_EQ(dir.Read("r/src/.quorvane-words"), "near\nsecond\n");
}

TEST(WordFile, AWordIsALineOfItsOwn) {
  testing::ScratchDir dir;
  ASSERT_EQ(Add(dir / ".quorvane-words", "progam"), 0);
  EXPECT_EQ(dir.Read(".quorvane-words"), "progam\n");
  dir.Write(".quorvane-words", "one");
  ASSERT_EQ(Add(dir / ".quorvane-words", "caf\xC3\xA9"), 0);
  EXPECT_EQ(dir.Read(".quorvane-words"), "one\ncaf\xC3\xA9\n");
  EXPECT_EQ(Add(dir / "none/.quorvane-words", "x"), ENOENT);
}

// A word added is taken back with the bytes it added and no other: the
// file it was added to keeps the rest as it was, one made for it goes, and
// one changed since is left alone.
TEST(WordFile, AWordAddedIsTakenBackAndNothingElse) {
  struct Case {
    const char* Before;     // nullptr: no file
    const char* Meanwhile;  // written after the add, or nullptr
    int Status;
    const char* After;  // nullptr: no file
  };
  const Case cases[] = {
      {nullptr, nullptr, 0, nullptr},
      {"", nullptr, 0, ""},
      {"one", nullptr, 0, "one"},
      {"one\r\ntwo\n", nullptr, 0, "one\r\ntwo\n"},
      {"one\n", "one\nx\nmore\n", ESTALE, "one\nx\nmore\n"},
      {nullptr, "y\n", ESTALE, "y\n"},
  };
  for (const Case& test : cases) {
    testing::ScratchDir dir;
    if (test.Before != nullptr) dir.Write("w", test.Before);
    const char* refusal = nullptr;
    AddedLine added;
    ASSERT_EQ(AddWordLine(dir / "w", "x", refusal, added), 0);
    if (test.Meanwhile != nullptr) dir.Write("w", test.Meanwhile);
    const std::string what = test.Before != nullptr ? test.Before : "(none)";
    EXPECT_EQ(TakeBackWordLine(added, refusal), test.Status) << what;
    EXPECT_EQ(dir.Exists("w"), test.After != nullptr) << what;
    if (test.After != nullptr) {
      EXPECT_EQ(dir.Read("w"), test.After) << what;
    }
  }
}

// Links are followed as an extract's are, and only to a regular file: not
// another user's link in a shared folder, not a dangling link to make its
// target, not a FIFO or a device.
TEST(WordFile, OnlyARegularFileIsWrittenAndNoLinkIsFollowedToMakeOne) {
  testing::ScratchDir dir;
  dir.Write("words", "mine\n");
  symlink("words", (dir / "mine").c_str());
  EXPECT_EQ(Add(dir / "mine", "added"), 0);
  EXPECT_EQ(dir.Read("words"), "mine\nadded\n");
  symlink((dir / "made").c_str(), (dir / "dangling").c_str());
  EXPECT_EQ(Add(dir / "dangling", "x"), 0);  // the link is one of the run's own user
  mkfifo((dir / "fifo").c_str(), 0600);
  EXPECT_EQ(Add(dir / "fifo", "x"), EINVAL);
  EXPECT_EQ(Add("/dev/null", "x"), EINVAL);
  if (geteuid() != 0) return;
  mkdir((dir / "shared").c_str(), 01777);
  chmod((dir / "shared").c_str(), 01777);
  dir.Write("secret", "keep\n");
  symlink((dir / "secret").c_str(), (dir / "shared/.quorvane-words").c_str());
  lchown((dir / "shared/.quorvane-words").c_str(), 65534, 65534);
  symlink((dir / "shared/new").c_str(), (dir / "shared/dangling").c_str());
  lchown((dir / "shared/dangling").c_str(), 65534, 65534);
  dir.Write("shared/theirs", "theirs\n");
  chown((dir / "shared/theirs").c_str(), 65534, 65534);
  const char* refusal = nullptr;
  EXPECT_EQ(AddWordLine(dir / "shared/.quorvane-words", "x", refusal), EACCES);
  EXPECT_NE(refusal, nullptr);
  EXPECT_EQ(AddWordLine(dir / "shared/dangling", "x", refusal), EACCES);
  EXPECT_EQ(AddWordLine(dir / "shared/theirs", "x", refusal), EACCES);
  EXPECT_EQ(dir.Read("secret"), "keep\n");
  EXPECT_EQ(dir.Read("shared/theirs"), "theirs\n");
  EXPECT_FALSE(dir.Exists("shared/new"));
}

}  // namespace
}  // namespace quorvane
