#include "host/cache_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "scratch.h"

namespace quorvane {
namespace {

// Sets a variable of the environment, or unsets it, for one test.
class Variable {
 public:
  Variable(const char* name, const char* value) : Name_(name) {
    if (const char* old = getenv(name)) Old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Variable() {
    if (Old_) {
      setenv(Name_, Old_->c_str(), 1);
    } else {
      unsetenv(Name_);
    }
  }

 private:
  const char* Name_;
  std::optional<std::string> Old_;
};

TEST(CacheFiles, TheFolderFollowsTheXdgRule) {
  struct Case {
    const char* Xdg;
    const char* Home;
    const char* Folder;
  };
  const Case cases[] = {
      {"/c", "/h", "/c/quorvane"},
      {"/c/", "/h", "/c/quorvane"},
      {"relative", "/h", "/h/.cache/quorvane"},
      {"", "/h", "/h/.cache/quorvane"},
      {nullptr, "/h", "/h/.cache/quorvane"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    const Variable xdg("XDG_CACHE_HOME", c.Xdg);
    const Variable home("HOME", c.Home);
    EXPECT_EQ(CacheFolderName(), c.Folder) << (c.Xdg ? c.Xdg : "(unset)");
  }
}

// Nothing is kept until the user makes the folder.
TEST(CacheFiles, TheFolderIsUsedOnceTheUserHasMadeIt) {
  testing::ScratchDir dir;
  const Variable xdg("XDG_CACHE_HOME", (dir / "c").c_str());
  EXPECT_EQ(CacheFolder(), "");
  mkdir((dir / "c").c_str(), 0700);
  EXPECT_EQ(CacheFolder(), "");
  mkdir((dir / "c/quorvane").c_str(), 0700);
  EXPECT_EQ(CacheFolder(), dir / "c/quorvane");
}

TEST(CacheFiles, AFileIsWrittenWholeInFoldersForItsOwnerAlone) {
  testing::ScratchDir dir;
  const Text folder = dir / "a/b/quorvane";
  ASSERT_EQ(WriteCacheFile(folder, "f", {"one ", "two"}), 0);
  EXPECT_EQ(dir.Read("a/b/quorvane/f"), "one two");
  struct stat info;
  ASSERT_EQ(stat((dir / "a/b").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  CacheBytes bytes;
  ASSERT_EQ(ReadCacheFile(folder, "f", 100, bytes), 0);
  EXPECT_EQ(std::string(bytes.Data(), bytes.Size), "one two");
  EXPECT_NE(ReadCacheFile(folder, "f", 6, bytes), 0);       // larger than asked
  EXPECT_NE(ReadCacheFile(folder, "none", 100, bytes), 0);  // not there
  dir.Write("a/file", "x");
  EXPECT_NE(WriteCacheFile(dir / "a/file/quorvane", "f", {"x"}), 0);  // a file in the way
  EXPECT_NE(WriteCacheFile("", "f", {"x"}), 0);
}

}  // namespace
}  // namespace quorvane
