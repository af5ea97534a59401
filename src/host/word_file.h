// The project word file: .quorvane-words, one word a line, in UTF-8, and
// how a word is written into it. The check reads every such file from a
// source's folder up to its repository's root (host/project_folders.h).
#ifndef QUORVANE_HOST_WORD_FILE_H_
#define QUORVANE_HOST_WORD_FILE_H_

#include <sys/types.h>

#include <string_view>

#include "text/text.h"

namespace quorvane {

inline constexpr std::string_view kProjectWordFile = ".quorvane-words";

// The word file a word for the source at path goes to: the nearest one
// the check reads for it (in its folder or a folder above, up to the
// repository's root), else a new one at the repository's root, or in the
// source's folder outside a repository.
Text ProjectWordFileOf(const Text& source_path);

// Adds word as a line at the end of the file at path, made if need be
// (and given an LF first when its last line has none). The file is
// written only as an extract would be: its symbolic links are followed
// but for another user's in a shared folder with the sticky bit, none is
// made where a dangling link stands, and another user's file in such a
// folder is not written. Anything but a regular file is refused (EINVAL).
// Returns 0, or an error code; refusal then says why, when a rule of the
// tool's own refused it.
int AddWordLine(const Text& path, std::string_view word, const char*& refusal);

// What AddWordLine wrote, so that it can be taken back.
struct AddedLine {
  Text Path;
  off_t SizeBefore = 0;  // of the file, before the line
  Text Bytes;            // written at its end: the word's line, an LF before it if need be
  bool Made = false;     // the file was made for it
};

int AddWordLine(const Text& path, std::string_view word, const char*& refusal, AddedLine& added);

// Takes back what AddWordLine added, when the file still ends with it:
// cuts it off and keeps every other byte, or removes a file that was made
// for it and holds nothing else. A file changed otherwise since is left as
// it is (ESTALE). Returns 0, or an error code; refusal as for AddWordLine.
int TakeBackWordLine(const AddedLine& added, const char*& refusal);

}  // namespace quorvane

#endif  // QUORVANE_HOST_WORD_FILE_H_
