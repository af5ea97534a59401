// The two files of a run: the source, only ever read, and the extract.
#ifndef QUORVANE_HOST_FILES_H_
#define QUORVANE_HOST_FILES_H_

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string_view>

#include "text/text.h"

namespace quorvane {

struct SourceFile {
  int handle = -1;
  Text failure;  // why it could not be opened, when it is not open
  dev_t device = 0;
  ino_t inode = 0;
};

// Opens a DOS name read-only. A folder counts as a failure: it cannot be
// read as a source.
SourceFile OpenSource(const Text& name);

struct ReadResult {
  std::size_t count = 0;  // 0 at the end of the file
  int error = 0;          // the system's error code when the read failed
};

void CloseSource(SourceFile& source);

// Reads up to count bytes from the current position.
ReadResult ReadBytes(int handle, char* into, std::size_t count);

// Whether the file position can be moved (false for pipes and terminals).
bool IsSeekable(int handle);

// Moves the file position back by count bytes. Returns 0, or the system's
// error code.
int SeekBack(int handle, std::size_t count);

// The extract is written through a buffer: records are small and many, and
// handing each piece to the system would cost a call per field.
struct ExtractFile {
  int handle = -1;
  Text failure;  // why it could not be created, when it is not open
  std::unique_ptr<char[]> buffer;  // made on the first write
  std::size_t pending = 0;         // bytes in the buffer not yet written
  int error = 0;  // the first write error; later writes are dropped
};

// Creates or truncates the extract, reusing an existing file whose name
// matches ignoring case. The file is refused, and left untouched, when it
// is the source itself under another name or through a link.
ExtractFile CreateExtract(const Text& name, const SourceFile& source);

void ExtractWrite(ExtractFile& extract, std::string_view text);
void ExtractWriteLine(ExtractFile& extract, std::string_view text);
// first, second, then CR LF: a whole record in one call.
void ExtractWriteLine(ExtractFile& extract, std::string_view first, std::string_view second);

// Hands what is pending to the system and closes the file. Returns 0, or
// the system's code for the first error met while writing or closing.
int CloseExtract(ExtractFile& extract);

}  // namespace quorvane

#endif  // QUORVANE_HOST_FILES_H_
