#include "host/dos_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "scratch.h"

namespace quorvane {
namespace {

class DosNamesTest : public ::testing::Test {
 protected:
  DosNamesTest() {
    mkdir((dir_ / "Sub").c_str(), 0755);
    dir_.Write("Sub/foo.bas", "");
    dir_.Write("Sub/Twin.bas", "");
    dir_.Write("Sub/twin.bas", "");
  }
  Text Resolve(const Text& name) {
    const DosName resolved = ResolveDosName(dir_.path() + "/" + name, index_);
    EXPECT_TRUE(resolved.matches.empty()) << name;
    return resolved.path.substr(dir_.path().size() + 1);
  }
  testing::ScratchDir dir_;
  FolderIndex index_;
};

TEST_F(DosNamesTest, MatchesPartsIgnoringCase) {
  EXPECT_EQ(Resolve("Sub/foo.bas"), "Sub/foo.bas");
  EXPECT_EQ(Resolve("SUB/FOO.BAS"), "Sub/foo.bas");
  EXPECT_EQ(Resolve("SUB\\FOO.BAS"), "Sub/foo.bas");
  EXPECT_EQ(Resolve("SUB/./FOO.BAS"), "Sub/./foo.bas");
  EXPECT_EQ(Resolve("SUB//FOO.BAS"), "Sub//foo.bas");
  EXPECT_EQ(Resolve("Sub/twin.bas"), "Sub/twin.bas");
  EXPECT_EQ(Resolve("SUB/NEW.SPL"), "Sub/NEW.SPL");
  EXPECT_EQ(Resolve("NONE/FOO.BAS"), "NONE/FOO.BAS");
}

TEST_F(DosNamesTest, SeveralMatchesAreRefused) {
  const DosName resolved = ResolveDosName(dir_ / "SUB/TWIN.BAS", index_);
  EXPECT_EQ(resolved.matches, (std::vector<Text>{"Twin.bas", "twin.bas"}));
}

// With the run's index the rules are the same: a file the run creates is
// found, and a name with several case twins is still refused, the run's
// own new file among them.
TEST_F(DosNamesTest, TheRunsIndexKeepsTheRules) {
  FolderIndex index;
  EXPECT_EQ(ResolveDosName(dir_ / "SUB/TWIN.BAS", index).matches,
            (std::vector<Text>{"Twin.bas", "twin.bas"}));
  EXPECT_EQ(ResolveDosName(dir_ / "SUB/NEW.SPL", index).path, dir_ / "Sub/NEW.SPL");
  dir_.Write("Sub/new.spl", "");
  NoteCreated(index, dir_ / "Sub/new.spl");
  EXPECT_EQ(ResolveDosName(dir_ / "SUB/NEW.SPL", index).path, dir_ / "Sub/new.spl");
  dir_.Write("Sub/FOO.bas", "");
  NoteCreated(index, dir_ / "Sub/FOO.bas");
  EXPECT_EQ(ResolveDosName(dir_ / "SUB/foo.BAS", index).matches,
            (std::vector<Text>{"FOO.bas", "foo.bas"}));
  EXPECT_EQ(ResolveDosName(dir_ / "SUB/foo.bas", index).path, dir_ / "Sub/foo.bas");
}

TEST(DosNames, RelativeNamesStayRelative) {
  FolderIndex index;
  EXPECT_EQ(ResolveDosName("no-such-quorvane-file.bas", index).path, "no-such-quorvane-file.bas");
  EXPECT_EQ(ResolveDosName("/", index).path, "/");
}

}  // namespace
}  // namespace quorvane
