#include "host/word_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "scratch.h"

namespace quorvane {
namespace {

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

TEST(WordFile, AWordIsALineOfItsOwn) {
  testing::ScratchDir dir;
  ASSERT_EQ(AddWordLine(dir / ".quorvane-words", "progam"), 0);
  EXPECT_EQ(dir.Read(".quorvane-words"), "progam\n");
  dir.Write(".quorvane-words", "one");
  ASSERT_EQ(AddWordLine(dir / ".quorvane-words", "caf\xC3\xA9"), 0);
  EXPECT_EQ(dir.Read(".quorvane-words"), "one\ncaf\xC3\xA9\n");
  EXPECT_EQ(AddWordLine(dir / "none/.quorvane-words", "x"), ENOENT);
}

}  // namespace
}  // namespace quorvane
