// The project word file a word is added to from the fix at a terminal:
// .quorvane-words, one word a line, in UTF-8.
#ifndef QUORVANE_HOST_WORD_FILE_H_
#define QUORVANE_HOST_WORD_FILE_H_

#include <string_view>

#include "text/text.h"

namespace quorvane {

inline constexpr std::string_view kProjectWordFile = ".quorvane-words";

// The word file of the source at path: the nearest one in its folder or
// a folder above it, else a new one in its folder.
Text ProjectWordFileOf(const Text& source_path);

// Adds word as a line at the end of the file at path, made if need be
// (and given an LF first when its last line has none). Returns 0, or the
// system's error code.
int AddWordLine(const Text& path, std::string_view word);

}  // namespace quorvane

#endif  // QUORVANE_HOST_WORD_FILE_H_
