#include "host/console.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct TailCase {
  std::vector<const char*> Argv;
  Text Tail;
};

TEST(CommandTail, JoinsTheArgumentsWithoutTheirLeadingBlanks) {
  const TailCase cases[] = {
      {{"quorvane"}, ""},
      {{"quorvane", "foo.bas"}, "foo.bas"},
      {{"quorvane", " \t foo.bas"}, "foo.bas"},
      {{"quorvane", "", " ", "Foo.bas", "/c  "}, "Foo.bas /c  "},
      {{"quorvane", "my prog.bas "}, "my prog.bas "},
      {{"quorvane", " \t "}, ""},
      {{"quorvane", "\v x"}, "\v x"},  // only blanks and tabs are dropped
  };
  for (const TailCase& c : cases) {
    EXPECT_EQ(CommandTail(std::vector<Text>(c.Argv.begin() + 1, c.Argv.end())), c.Tail)
        << ::testing::PrintToString(c.Argv);
  }
}

}  // namespace
}  // namespace quorvane
