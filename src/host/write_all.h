// Writing a whole run of bytes to a descriptor, for the console and the
// extract alike.
#ifndef QUORVANE_HOST_WRITE_ALL_H_
#define QUORVANE_HOST_WRITE_ALL_H_

#include <string_view>

namespace quorvane {

// Writes all of bytes to fd, going on after interruptions and short
// writes. Returns 0, or the system's error code; a write that takes no
// byte counts as an error (EIO), since retrying it would never end.
int WriteAll(int fd, std::string_view bytes);

}  // namespace quorvane

#endif  // QUORVANE_HOST_WRITE_ALL_H_
