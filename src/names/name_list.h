// A list of source names, as --files-from reads it: the way in for more
// sources than a command line can hold.
#ifndef QUORVANE_NAMES_NAME_LIST_H_
#define QUORVANE_NAMES_NAME_LIST_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// Adds the names of bytes to names: one a line, each line taken whole, its
// blanks kept, without its LF and a CR before it. A line of blanks alone,
// like an empty one, names nothing. Returns 0, or the number of the first
// line that holds a NUL byte, which no file name can; names then gains
// nothing.
std::size_t SplitNameList(std::string_view bytes, std::vector<Text>& names);

// Reads the list at path, taken as given ("-": standard input, left open),
// and adds its names to names. Returns false, having reported why, when it
// cannot be read, a line is longer than any path can be or holds a NUL
// byte.
bool ReadNameList(const Text& path, std::vector<Text>& names);

}  // namespace quorvane

#endif  // QUORVANE_NAMES_NAME_LIST_H_
