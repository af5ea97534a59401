#include "host/spill_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane {
namespace {

// Sets TMPDIR (or unsets it, for nullptr) while the object lives.
class TmpdirAs {
 public:
  explicit TmpdirAs(const char* value) {
    if (const char* old = getenv("TMPDIR")) {
      Saved_ = old;
      Had_ = true;
    }
    if (value == nullptr) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", value, 1);
    }
  }
  ~TmpdirAs() {
    if (Had_) {
      setenv("TMPDIR", Saved_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::string Saved_;
  bool Had_ = false;
};

TEST(SpillFile, TriesTmpdirThenTmpEachOnce) {
  testing::ScratchDir dir;
  dir.Write("file", "");
  const std::string file = dir / "file";
  const struct {
    const char* Tmpdir;
    std::vector<SpillAttempt> Tried;
  } cases[] = {
      {nullptr, {{"/tmp", 0}}},
      {"", {{"/tmp", 0}}},
      {"/tmp", {{"/tmp", 0}}},
      {dir.path().c_str(), {{dir.path(), 0}}},
      {"/nonexistent-quorvane-folder", {{"/nonexistent-quorvane-folder", ENOENT}, {"/tmp", 0}}},
      {file.c_str(), {{file, ENOTDIR}, {"/tmp", 0}}},
  };
  for (const auto& c : cases) {
    TmpdirAs tmpdir(c.Tmpdir);
    SpillFile spill;
    std::vector<SpillAttempt> tried;
    EXPECT_EQ(spill.Create(tried), 0);
    EXPECT_GE(spill.handle(), 0);
    ASSERT_EQ(tried.size(), c.Tried.size()) << (c.Tmpdir ? c.Tmpdir : "unset");
    for (std::size_t i = 0; i < tried.size(); ++i) {
      EXPECT_EQ(tried[i].Folder, c.Tried[i].Folder);
      EXPECT_EQ(tried[i].Error, c.Tried[i].Error) << tried[i].Folder;
    }
  }
}

}  // namespace
}  // namespace quorvane
