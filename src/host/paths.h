// The folder part of a path, split off one way for every caller.
#ifndef QUORVANE_HOST_PATHS_H_
#define QUORVANE_HOST_PATHS_H_

#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace quorvane {

// Which bytes separate folders: "/" alone, as the system reads a path, or
// "\" too, as a DOS name written for the sources spells one.
enum class Separators { kSystem, kDos };

// The length of the folder part of path, its last separator included; 0
// for a bare name.
std::size_t FolderLength(std::string_view path, Separators separators = Separators::kSystem);

// The folder part of path, its last separator kept ("a/b" gives "a/"); empty
// for a bare name.
Text FolderOf(std::string_view path, Separators separators = Separators::kSystem);

// The descriptor that path names as the system's names of a process's own
// open files do: /dev/stdout (1), /dev/stderr (2), /dev/fd/N and
// /proc/self/fd/N. -1 for any other path.
int DescriptorNamedBy(std::string_view path);

}  // namespace quorvane

#endif  // QUORVANE_HOST_PATHS_H_
