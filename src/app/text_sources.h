// The sources of the translators' runs (--po, --translate), opened and read
// as the spell check opens and reads them.
#ifndef QUORVANE_APP_TEXT_SOURCES_H_
#define QUORVANE_APP_TEXT_SOURCES_H_

#include "check/characters.h"
#include "host/files.h"
#include "host/folder_index.h"
#include "text/text.h"

namespace quorvane {

// Opens the source called name as the check does (".BAS" added when it has
// no extension, found as a DOS name) and sets path to the path opened.
// Returns false, having said why, when it cannot be.
bool OpenTextSource(const Text& name, FolderIndex& folders, Text& path, SourceFile& source);

// Sets page to the code page called encoding. Returns false, having said
// why, when there is none by that name of one byte a character.
bool UseCodePage(const Text& encoding, CodePage& page);

}  // namespace quorvane

#endif  // QUORVANE_APP_TEXT_SOURCES_H_
