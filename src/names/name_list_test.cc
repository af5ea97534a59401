#include "names/name_list.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct ListCase {
  std::string Bytes;
  std::vector<Text> Names;
};

TEST(SplitNameList, OneNameALineTakenWhole) {
  const ListCase cases[] = {
      {"", {}},
      {"a.bas", {"a.bas"}},
      {"a.bas\nb.bas\n", {"a.bas", "b.bas"}},
      {"a.bas\r\nb.bas\r\n", {"a.bas", "b.bas"}},
      {"a.bas\r", {"a.bas"}},
      {"\n\r\n  \n\t\na.bas\n\n", {"a.bas"}},
      {" my prog.bas \n", {" my prog.bas "}},
      {"x\ry.bas\n", {"x\ry.bas"}},  // only a CR right before the LF goes
      {"a.bas\r\r\n", {"a.bas\r"}},
      {"/C\n-\n--help\n", {"/C", "-", "--help"}},  // names, never options
  };
  for (const ListCase& c : cases) {
    std::vector<Text> names = {"given"};
    EXPECT_EQ(SplitNameList(c.Bytes, names), 0u) << c.Bytes;
    std::vector<Text> expected = {"given"};
    expected.insert(expected.end(), c.Names.begin(), c.Names.end());
    EXPECT_EQ(names, expected) << c.Bytes;
  }
}

TEST(SplitNameList, RefusesANameWithANulByte) {
  std::vector<Text> names = {"given"};
  EXPECT_EQ(SplitNameList(std::string("a.bas\n\nb.bas\0x\nc.bas\n", 20), names), 3u);
  EXPECT_EQ(names, std::vector<Text>{"given"});
}

}  // namespace
}  // namespace quorvane
