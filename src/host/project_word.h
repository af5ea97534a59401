// The one rule for where a word the user accepts for a source is added,
// followed by every writer of words: the fix at a terminal, the language
// server, an undo of either.
#ifndef QUORVANE_HOST_PROJECT_WORD_H_
#define QUORVANE_HOST_PROJECT_WORD_H_

#include <string_view>

#include "host/word_file.h"
#include "text/text.h"

namespace quorvane {

// Adds word to the project word file of the source at source_path (see
// ProjectWordFileOf and AddWordLine in host/word_file.h). Sets file to the
// word file's path. Returns 0, or an error code; reason is then the
// message's end: "cannot add to FILE: REASON".
int AddProjectWord(const Text& source_path, std::string_view word, Text& file, Text& reason);

// The same, setting added to what was written, for TakeBackProjectWord.
int AddProjectWord(const Text& source_path, std::string_view word, Text& file, Text& reason,
                   AddedLine& added);

// Takes a word added out of its file again (TakeBackWordLine). Returns 0,
// or an error code; reason is then the message's end: "cannot take WORD
// out of FILE: REASON".
int TakeBackProjectWord(const AddedLine& added, Text& reason);

}  // namespace quorvane

#endif  // QUORVANE_HOST_PROJECT_WORD_H_
