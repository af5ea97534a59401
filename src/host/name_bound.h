// The longest line that can hold one name: a list's line, a reply at the
// prompt.
#ifndef QUORVANE_HOST_NAME_BOUND_H_
#define QUORVANE_HOST_NAME_BOUND_H_

#include <cstddef>

namespace quorvane {

// The most bytes before the LF of a line that holds one name or word. A
// path is shorter than PATH_MAX (4,096 bytes with its NUL), which leaves
// room for a CR. A longer line is refused as soon as it is read, so that
// input without line ends, such as /dev/zero, costs no more memory than a
// read.
inline constexpr std::size_t kLongestNameLine = 4096;

}  // namespace quorvane

#endif  // QUORVANE_HOST_NAME_BOUND_H_
