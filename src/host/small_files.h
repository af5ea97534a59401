// Small files read whole (a list of names, a personal word list), and the
// test whether a dictionary file is there.
#ifndef QUORVANE_HOST_SMALL_FILES_H_
#define QUORVANE_HOST_SMALL_FILES_H_

#include "text/text.h"

namespace quorvane {

// Appends what is left to read of handle to bytes. Returns 0, or the
// system's error code.
int ReadToEnd(int handle, Text& bytes);

// Whether path names a file (not a folder) this process may read.
bool IsReadableFile(const Text& path);

}  // namespace quorvane

#endif  // QUORVANE_HOST_SMALL_FILES_H_
