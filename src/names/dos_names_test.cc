#include "names/dos_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "scratch.h"

namespace quorvane {
namespace {

class DosNamesTest : public ::testing::Test {
 protected:
  DosNamesTest() {
    mkdir((Dir / "Sub").c_str(), 0755);
    Dir.Write("Sub/foo.bas", "");
    Dir.Write("Sub/Twin.bas", "");
    Dir.Write("Sub/twin.bas", "");
  }
  Text Resolve(const Text& name) {
    const DosName resolved = ResolveDosName(Dir.path() + "/" + name, Index);
    EXPECT_TRUE(resolved.Matches.empty()) << name;
    return resolved.Path.substr(Dir.path().size() + 1);
  }
  testing::ScratchDir Dir;
  FolderIndex Index;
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

// A backslash is a byte of a name that exists so, and else a separator.
TEST_F(DosNamesTest, ABackslashIsFirstAByteOfTheName) {
  Dir.Write("Sub/x\\..\\foo.bas", "");
  EXPECT_EQ(Resolve("Sub/x\\..\\foo.bas"), "Sub/x\\..\\foo.bas");
  EXPECT_EQ(Resolve("SUB/X\\..\\FOO.BAS"), "Sub/x\\..\\foo.bas");
  EXPECT_EQ(Resolve("SUB\\X\\..\\FOO.BAS"), "Sub/X/../FOO.BAS");
  EXPECT_EQ(Resolve("Sub\\..\\SUB\\FOO.BAS"), "Sub/../Sub/foo.bas");
  // A new name: read with separators, unless asked to keep the bytes.
  EXPECT_EQ(Resolve("Sub/x\\..\\new.SPL"), "Sub/x/../new.SPL");
  EXPECT_EQ(ResolveDosName(Dir / "Sub/x\\..\\new.SPL", Index, Backslash::kOrdinary).Path,
            Dir / "Sub/x\\..\\new.SPL");
}

TEST_F(DosNamesTest, SeveralMatchesAreRefused) {
  const DosName resolved = ResolveDosName(Dir / "SUB/TWIN.BAS", Index);
  EXPECT_EQ(resolved.Matches, (std::vector<Text>{"Twin.bas", "twin.bas"}));
}

// With the run's index the rules are the same: a file the run creates is
// found, and a name with several case twins is still refused, the run's
// own new file among them.
TEST_F(DosNamesTest, TheRunsIndexKeepsTheRules) {
  FolderIndex index;
  EXPECT_EQ(ResolveDosName(Dir / "SUB/TWIN.BAS", index).Matches,
            (std::vector<Text>{"Twin.bas", "twin.bas"}));
  EXPECT_EQ(ResolveDosName(Dir / "SUB/NEW.SPL", index).Path, Dir / "Sub/NEW.SPL");
  Dir.Write("Sub/new.spl", "");
  NoteCreated(index, Dir / "Sub/new.spl");
  EXPECT_EQ(ResolveDosName(Dir / "SUB/NEW.SPL", index).Path, Dir / "Sub/new.spl");
  Dir.Write("Sub/FOO.bas", "");
  NoteCreated(index, Dir / "Sub/FOO.bas");
  EXPECT_EQ(ResolveDosName(Dir / "SUB/foo.BAS", index).Matches,
            (std::vector<Text>{"FOO.bas", "foo.bas"}));
  EXPECT_EQ(ResolveDosName(Dir / "SUB/foo.bas", index).Path, Dir / "Sub/foo.bas");
}

TEST(DosNames, RelativeNamesStayRelative) {
  FolderIndex index;
  EXPECT_EQ(ResolveDosName("no-such-quorvane-file.bas", index).Path, "no-such-quorvane-file.bas");
  EXPECT_EQ(ResolveDosName("/", index).Path, "/");
}

}  // namespace
}  // namespace quorvane
