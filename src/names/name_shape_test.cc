#include "names/name_shape.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct NameCase {
  Text Given;
  Text Source;
  Text Extract;
  bool Comments;
};

TEST(DeriveNames, FromTheGivenName) {
  const NameCase cases[] = {
      {"FOO", "FOO.BAS", "FOO.SPL", false},
      {"foo.bas", "foo.bas", "foo.SPL", false},
      {"foo.bas /c", "FOO.BAS", "FOO.SPL", true},
      {"/Cfoo", "FOO.BAS", "FOO.SPL", true},
      {"/c foo.bas", "FOO.BAS", "FOO.SPL", true},
      {"foo\t/C", "FOO\t.BAS", "FOO\t.SPL", true},  // trimming stops at tabs
      {"FOO ", "FOO .BAS", "FOO .SPL", false},
      {"..\\SRC\\FOO.BAS", "..\\SRC\\FOO.BAS", "..\\SRC\\FOO.SPL", false},
      {"sub.d/foo", "sub.d/foo.BAS", "sub.d/foo.SPL", false},
      {"FOO.", "FOO.", "FOO.SPL", false},
      {"foo.tar.bas", "foo.tar.bas", "foo.SPL", false},
      {"C:/CODE/X.BAS", "C:/CODE/X.BAS", "C:/CODE/X.SPL", false},
      {"src/code/x.bas", "src/code/x.bas", "src/code/x.SPL", false},
      {"/home/me/code/x.bas", "/home/me/code/x.bas", "/home/me/code/x.SPL", false},
      {"/code/x.bas /c", "/CODE/X.BAS", "/CODE/X.SPL", true},
      {"a/c", "a/c.BAS", "a/c.SPL", false},
      {"x/c", "x/c.BAS", "x/c.SPL", false},
      {"  x.bas  /C  ", "X.BAS", "X.SPL", true},
      {"  x.bas", "  x.bas", "  x.SPL", false},
  };
  for (const NameCase& c : cases) {
    Text name = c.Given;
    const Position comment_switch = ApplySwitch(name);
    const DerivedNames derived = DeriveNames(name);
    EXPECT_EQ(derived.Source, c.Source) << c.Given;
    EXPECT_EQ(derived.Extract, c.Extract) << c.Given;
    EXPECT_EQ(comment_switch != 0, c.Comments) << c.Given;
  }
}

struct LongNameCase {
  const char* Given;
  const char* Source;
  const char* Extract;
};

TEST(DeriveNames, LongNamesEndAtTheLastPeriod) {
  const LongNameCase cases[] = {
      {"GAME.BAS_ARC.BAS", "GAME.BAS_ARC.BAS", "GAME.BAS_ARC.SPL"},
      {"a.b.bas", "a.b.bas", "a.b.SPL"},
      {"foo.bas", "foo.bas", "foo.SPL"},
      {"FOO", "FOO.BAS", "FOO.SPL"},
      {"sub.d/foo", "sub.d/foo.BAS", "sub.d/foo.SPL"},
      {"sub.d\\x.y.bas", "sub.d\\x.y.bas", "sub.d\\x.y.SPL"},
  };
  for (const LongNameCase& c : cases) {
    const DerivedNames derived = DeriveNames(c.Given, ExtractNameRule::kLastPeriod);
    EXPECT_EQ(derived.Source, c.Source) << c.Given;
    EXPECT_EQ(derived.Extract, c.Extract) << c.Given;
  }
}

TEST(ApplySwitch, CutsOnlyTheFirstSwitch) {
  Text name = "/c x /c";
  EXPECT_EQ(ApplySwitch(name), 1u);
  EXPECT_EQ(name, "X /C");
}

TEST(ApplySwitch, SwitchAloneLeavesAnEmptyName) {
  Text name = "/C";
  EXPECT_NE(ApplySwitch(name), 0u);
  EXPECT_EQ(name, "");
}

struct ListCase {
  std::vector<Text> Arguments;
  std::vector<Text> Names;
  bool Comments;
};

TEST(ListSources, EachArgumentIsANameOrTheSwitch) {
  const ListCase cases[] = {
      {{}, {}, false},
      {{"a.bas", "b.bas"}, {"a.bas", "b.bas"}, false},
      {{"a.bas", "/c", "b.bas"}, {"A.BAS", "B.BAS"}, true},
      {{" /C ", " a.bas ", "b"}, {"A.BAS", "B"}, true},
      {{"my prog.bas", "/c"}, {"MY PROG.BAS"}, true},
      {{"", "a.bas", "  "}, {"a.bas"}, false},
      // The switch counts only as an argument of its own: these are paths.
      {{"/cfoo", "/c/x.bas", "x /c"}, {"/cfoo", "/c/x.bas", "x /c"}, false},
      {{"a.bas", "/c /c"}, {"a.bas", "/c /c"}, false},
  };
  for (const ListCase& c : cases) {
    const SourceList sources = ListSources(c.Arguments);
    const std::string given = ::testing::PrintToString(c.Arguments);
    EXPECT_EQ(sources.Names, c.Names) << given;
    EXPECT_EQ(sources.CommentSwitch != 0, c.Comments) << given;
  }
}

}  // namespace
}  // namespace quorvane
