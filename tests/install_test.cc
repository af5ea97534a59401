// Installs the build into a scratch prefix and runs what was installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch.h"

namespace quorvane::testing {
namespace {

TEST(Install, PutsAWorkingBinaryAndTheManPageUnderThePrefix) {
  ScratchDir prefix;
  const RunResult install = RunProgram(
      QUORVANE_CMAKE, prefix.path(), {"--install", QUORVANE_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_EQ(install.Status, 0) << install.Out << install.Err;
  EXPECT_EQ(prefix.Read("share/man/man1/quorvane.1"), ReadFile(QUORVANE_MAN_PAGE));
  EXPECT_EQ(prefix.Read("share/doc/quorvane/copyright"), ReadFile(QUORVANE_LICENSE));
  EXPECT_TRUE(prefix.Exists("share/doc/quorvane/check.md"));  // the SARIF log's rule help

  const std::string installed = prefix / "bin/quorvane";
  EXPECT_EQ(RunProgram(installed, prefix.path(), {"--version"}).Out,
            "quorvane " QUORVANE_VERSION "\n");
  ScratchDir work;
  std::filesystem::copy_file(std::string(QUORVANE_EXAMPLES) + "/hello.bas", work / "hello.bas");
  const RunResult run = RunProgram(installed, work.path(), {"hello.bas"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(work.Read("hello.SPL"), "1: \"Hello, \"\r\n1: \"world\"\r\n3: \"it's\"\r\n");
}

// A stripped binary has no symbol table, whose section is named .symtab.
TEST(Install, StripsTheBinaryWhenAsked) {
  ScratchDir plain, stripped;
  for (const ScratchDir* prefix : {&plain, &stripped}) {
    std::vector<std::string> args = {"--install", QUORVANE_BUILD_DIR, "--prefix", prefix->path()};
    if (prefix == &stripped) args.push_back("--strip");
    ASSERT_EQ(RunProgram(QUORVANE_CMAKE, prefix->path(), args).Status, 0);
  }
  EXPECT_NE(plain.Read("bin/quorvane").find(".symtab"), std::string::npos);
  EXPECT_EQ(stripped.Read("bin/quorvane").find(".symtab"), std::string::npos);
  EXPECT_EQ(RunProgram(stripped / "bin/quorvane", stripped.path(), {"--version"}).Status, 0);
}

}  // namespace
}  // namespace quorvane::testing
