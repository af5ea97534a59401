// Small files read whole (a list of names, a personal word list), and what
// the check asks of a dictionary's files before Hunspell reads them.
#ifndef QUORVANE_HOST_SMALL_FILES_H_
#define QUORVANE_HOST_SMALL_FILES_H_

#include <cstddef>
#include <cstdint>

#include "host/name_bound.h"
#include "text/text.h"

namespace quorvane {

// What "-" names as the path of a list.
enum class Dash { kStandardInput, kFileName };

// Reads the list at path whole into bytes ("-" standard input, left open,
// where dash says so). Returns false, having reported "cannot open PATH:
// reason" or "cannot read PATH: reason", when it cannot be read or a line
// is longer than a name's line can be (kLongestNameLine bytes).
bool ReadListFile(const Text& path, Dash dash, Text& bytes);

// Whether path names a file (not a folder) this process may read.
bool IsReadableFile(const Text& path);

// What the file at path is (links followed): whether a regular file, and
// its size. Returns 0, or the system's error code.
int ExamineFile(const Text& path, bool& regular, std::uint64_t& size);

// Whether path is a regular file of at most largest bytes, its size put in
// size; reports "cannot open PATH: reason", "cannot use PATH: it is not a
// regular file" or "... larger than N MiB" when it is not. A device or a
// FIFO could be read for ever, a huge file fill the memory.
bool UsableFile(const Text& path, std::uint64_t largest, std::uint64_t& size);

// Reads up to most bytes from the start of the file at path into bytes.
// Returns 0, or the system's error code.
int ReadFileStart(const Text& path, std::size_t most, Text& bytes);

}  // namespace quorvane

#endif  // QUORVANE_HOST_SMALL_FILES_H_
