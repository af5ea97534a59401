// A map kept as rows of one length in a string array, as games keep their
// mazes and rooms (Maze$(12) = "# #L#  tt #"): the rows are no prose. An
// array is a grid when the program assigns it literals, each a statement
// of its own, at least kFewestGridRows times, four in five of them of one
// length of five bytes or more; a literal of that length assigned to it is
// a row, unless two words of three letters or more stand in it side by side
// (HELP$(3) = "Use the arrow keys    ", padded text, is prose).
#ifndef QUORVANE_CHECK_GRID_ROWS_H_
#define QUORVANE_CHECK_GRID_ROWS_H_

#include <cstddef>
#include <map>
#include <string_view>
#include <unordered_map>

#include "basic/line_items.h"
#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

inline constexpr std::size_t kFewestGridRows = 8;

// The literals assigned to each array, by its name in lower case: how many
// of each length.
struct GridArrays {
  std::unordered_map<Text, std::map<std::size_t, std::size_t>, TextHash, std::equal_to<>> Lengths;
};

// The array that the literal item of line is assigned to, by a statement
// of that alone (NAME$(i, j) = "..."), in lower case into name; false when
// the literal stands otherwise.
bool AssignedArray(std::string_view line, const LineItem& item, Text& name);

// Counts a literal of length bytes assigned to the array name.
void CountRow(GridArrays& grids, std::string_view name, std::size_t length);

// Whether text, assigned to the array name, is a row of a grid.
bool IsGridRow(const GridArrays& grids, std::string_view name, std::string_view text);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_GRID_ROWS_H_
