// A source opened, or read whole, by the name a user gives it, as the
// check, the fix and the translators' runs find it: ".BAS" added when the
// name has no extension, the file found as a DOS name; "-" is standard
// input.
#ifndef QUORVANE_NAMES_NAMED_SOURCE_H_
#define QUORVANE_NAMES_NAMED_SOURCE_H_

#include "host/files.h"
#include "host/folder_index.h"
#include "host/source_stamp.h"
#include "text/text.h"

namespace quorvane {

// The name of the source a name given stands for: ".BAS" added when it has
// no extension; "-" stays.
Text SourceNameOf(const Text& name);

// Opens the source called name, a source's name as SourceNameOf gives it,
// and sets path to the path opened. Returns false, having said why
// ("cannot open NAME: reason"), when it cannot be.
bool OpenNamedSource(const Text& name, FolderIndex& folders, Text& path, SourceFile& source);

// A source read whole, and what it was when read.
struct WholeSource {
  Text Path;  // as opened
  Text Bytes;
  SourceStamp Stamp;
  FileIdentity Identity;
};

// The one way a source is read whole: the source the name given stands
// for, opened as OpenNamedSource opens it. Returns false, having said why,
// when it cannot be read.
bool ReadWholeSource(const Text& name, FolderIndex& folders, WholeSource& read);

}  // namespace quorvane

#endif  // QUORVANE_NAMES_NAMED_SOURCE_H_
