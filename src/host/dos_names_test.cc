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
    const DosName resolved = ResolveDosName(dir_.path() + "/" + name);
    EXPECT_TRUE(resolved.matches.empty()) << name;
    return resolved.path.substr(dir_.path().size() + 1);
  }
  testing::ScratchDir dir_;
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
  const DosName resolved = ResolveDosName(dir_ / "SUB/TWIN.BAS");
  EXPECT_EQ(resolved.matches, (std::vector<Text>{"Twin.bas", "twin.bas"}));
}

TEST(DosNames, RelativeNamesStayRelative) {
  EXPECT_EQ(ResolveDosName("no-such-quorvane-file.bas").path, "no-such-quorvane-file.bas");
  EXPECT_EQ(ResolveDosName("/").path, "/");
}

}  // namespace
}  // namespace quorvane
