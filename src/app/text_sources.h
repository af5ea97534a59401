// The sources of the translators' runs (--po, --translate), opened and read
// as the spell check opens and reads them.
#ifndef QUORVANE_APP_TEXT_SOURCES_H_
#define QUORVANE_APP_TEXT_SOURCES_H_

#include "check/characters.h"
#include "host/files.h"
#include "host/folder_index.h"
#include "host/source_rewrite.h"
#include "text/text.h"

namespace quorvane {

// A source read whole, and what it was when read.
struct WholeSource {
  Text path;  // as opened
  Text bytes;
  SourceStamp stamp;
  FileIdentity identity;
};

// Reads the source called name as the check finds it (".BAS" added when it
// has no extension, found as a DOS name). Returns false, having said why,
// when it cannot be read.
bool ReadWholeSource(const Text& name, FolderIndex& folders, WholeSource& read);

// Sets page to the code page called encoding. Returns false, having said
// why, when there is none by that name of one byte a character.
bool UseCodePage(const Text& encoding, CodePage& page);

}  // namespace quorvane

#endif  // QUORVANE_APP_TEXT_SOURCES_H_
