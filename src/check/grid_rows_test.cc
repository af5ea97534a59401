#include "check/grid_rows.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// The item of the first literal of line.
LineItem FirstLiteral(std::string_view line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.find('"', open + 1);
  LineItem item;
  item.Offset = open + 1;
  item.Length = close - open - 1;
  return item;
}

TEST(GridRows, TheArrayALiteralIsAssignedTo) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Maze$(12) = \"# #\"", "maze$"},
      {"10 LET rooms$(3, 4)=\"..S\" ' a room", "rooms$"},
      {"x = 1: Map.Row(i + (2)) = \"##\": y = 2", "map.row"},
      {"Maze$(12) = \"# #\" + a$", ""},   // more than the literal
      {"PRINT Maze$(12) = \"# #\"", ""},  // a comparison
      {"a$ = \"# #\"", ""},               // no array
      {"IF x THEN m$(1) = \"# #\"", ""},
  };
  for (const auto& [line, array] : cases) {
    Text name;
    EXPECT_EQ(AssignedArray(line, FirstLiteral(line), name), !array.empty()) << line;
    if (!array.empty()) {
      EXPECT_EQ(name, array) << line;
    }
  }
}

TEST(GridRows, RowsOfOneLengthInAnArrayAssignedOften) {
  GridArrays grids;
  for (int row = 0; row < 9; ++row) CountRow(grids, "maze$", 10);
  CountRow(grids, "maze$", 12);
  for (int row = 0; row < 7; ++row) CountRow(grids, "few$", 10);
  EXPECT_TRUE(IsGridRow(grids, "maze$", "#L# tt #rr"));
  EXPECT_FALSE(IsGridRow(grids, "maze$", "#L# tt #rr##"));  // not the rows' length
  EXPECT_FALSE(IsGridRow(grids, "maze$", "Use the ke"));    // two words side by side
  EXPECT_FALSE(IsGridRow(grids, "few$", "#L# tt #rr"));     // too few rows
  EXPECT_FALSE(IsGridRow(grids, "other$", "#L# tt #rr"));
}

}  // namespace
}  // namespace quorvane
