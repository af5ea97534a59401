// Counting the LF bytes that no CR comes before: in a source read with DOS
// line ends they are line data, a mix of line ends worth a warning.
#ifndef QUORVANE_TEXT_LONE_LF_H_
#define QUORVANE_TEXT_LONE_LF_H_

#include <cstddef>

#include "text/block_types.h"

namespace quorvane {

// The LF bytes among the count bytes from bytes on that do not follow a
// CR; before is the byte in front of the first (anything but CR when there
// is none). Every byte is looked at, so it runs over whole fetches of a
// source, in vectors where the compiler offers them; path is one of the
// block classifier's, the vector path only where the processor has AVX2.
std::size_t CountLoneLfs(BlockClassifier path, const char* bytes, std::size_t count, char before);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_LONE_LF_H_
