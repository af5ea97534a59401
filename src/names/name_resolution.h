// DOS names found for a run, with the messages that go with them, for
// extraction and the spell check alike.
#ifndef QUORVANE_NAMES_NAME_RESOLUTION_H_
#define QUORVANE_NAMES_NAME_RESOLUTION_H_

#include "host/folder_index.h"
#include "names/dos_names.h"
#include "text/text.h"

namespace quorvane {

// Finds name as a DOS name through the run's folder index and sets path.
// Returns false, having reported "WHAT NAME: several files match ignoring
// case: A, B", when several entries match.
bool ResolveName(const Text& name, const char* what, FolderIndex& folders, Text& path,
                 Backslash backslash = Backslash::kEither);

}  // namespace quorvane

#endif  // QUORVANE_NAMES_NAME_RESOLUTION_H_
