// A source that is no text: a GW-BASIC program saved tokenized (its first
// byte 255) or protected (254), or any file with a NUL byte near its
// start, such as a program's binary. The check and the modes that write
// texts back refuse one; extraction reads it by the DOS rules, where a NUL
// is a byte of a line, and warns.
#ifndef QUORVANE_BASIC_BINARY_SOURCE_H_
#define QUORVANE_BASIC_BINARY_SOURCE_H_

#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace quorvane {

// The bytes of a source's start that tell.
inline constexpr std::size_t kBinaryProbeBytes = 8 * 1024;

// Why the source that starts with start (its first kBinaryProbeBytes, or
// all of it) is a binary file, as a message ends; empty when it is text.
Text WhyBinary(std::string_view start);

// The first kBinaryProbeBytes of the open file, read without moving its
// position; nothing for a file that cannot seek (a pipe), which is not
// looked at before it is read.
Text SourceStart(int handle);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_BINARY_SOURCE_H_
