// The two files of a run: the source, only ever read, and the extract.
// Every call takes a plain path (DOS names are resolved before) and returns
// 0 or the system's error code; the caller words the message.
#ifndef QUORVANE_HOST_FILES_H_
#define QUORVANE_HOST_FILES_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "host/read_bytes.h"
#include "host/replacement.h"
#include "text/text.h"

namespace quorvane {

// What tells two names of one file apart from two files.
struct FileIdentity {
  dev_t Device = 0;
  ino_t Inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file at path, links followed, or of an open file.
int IdentifyPath(const Text& path, FileIdentity& identity);
int IdentifyHandle(int handle, FileIdentity& identity);

// What tells the very file a run wrote from a file made later under its
// name, or on its inode once it was removed: its identity, its size and
// the last change of its inode, to the nanosecond.
// The inode's generation is part of it where the file system keeps one:
// a new file may be given the inode of one removed a moment before, with
// the same size and, the clock of the times being coarse, the same change
// time, and only the generation tells them apart.
struct FileStamp {
  FileIdentity Identity;
  off_t Size = 0;
  std::int64_t Changed = 0;
  std::optional<std::uint32_t> Generation;  // unknown: the rest decides
};

bool SameFile(const FileStamp& a, const FileStamp& b);

// The inode generation of an open file, where its file system has one.
std::optional<std::uint32_t> GenerationOf(int handle);

FileStamp StampOf(const struct stat& info);
// The stamp of the file at path, links followed, or of an open file.
int StampPath(const Text& path, FileStamp& stamp);
int StampHandle(int handle, FileStamp& stamp);
// StampPath with the generation, which takes opening the file: for a
// stamp that matches one the run made, to tell whether it is that file.
int StampPathWithGeneration(const Text& path, FileStamp& stamp);

struct SourceFile {
  int Handle = -1;
  FileIdentity Identity;
};

// Opens a source read-only. A folder is refused with EISDIR: it cannot be
// read as a source.
int OpenSource(const Text& path, SourceFile& source);
// Takes standard input as the source.
int UseStandardInput(SourceFile& source);
void CloseSource(SourceFile& source);

// Whether the file position can be moved (false for pipes and terminals).
bool IsSeekable(int handle);

// Moves the file position back by count bytes.
int SeekBack(int handle, std::size_t count);

// The extract is written through a buffer: records are small and many, and
// handing each piece to the system would cost a call per field. Each write
// to the system hands over kExtractBufferSize bytes or more: it costs the
// file system bookkeeping of its own (time stamps, locks), and at 64 KiB a
// write that was a third of the time spent writing.
inline constexpr std::size_t kExtractBufferSize = 1024 * 1024;

struct ExtractFile {
  int Handle = -1;
  Replacement Replacing;  // what the bytes replace when the file is closed
  // Made on the first write, kMostInPlace bytes longer than its size.
  std::unique_ptr<char[]> Buffer;
  // Bytes in the buffer not yet written; past kExtractBufferSize only
  // through bytes made in place, and then written before anything else.
  std::size_t Pending = 0;
  int Error = 0;  // the first write error; later writes are dropped
  // Once closed without error: the file that holds the extract, unless it
  // is a device.
  std::optional<FileStamp> Written;
  // Whether another process wrote to that file, or set its times, as it
  // took its name: Written then describes that process's work, and is no
  // proof that the file is still the one written.
  bool ChangedOnceInPlace = false;
  // When set before the first write: the hash of every byte written
  // (HashBytes), kept up as they go.
  std::optional<std::uint64_t> Hash;
};

// A hash of bytes handed over in pieces, whatever the pieces (FNV-1a),
// begun with kBytesHashStart: it tells a file of the same bytes as one
// written, as a copy by another process would be.
inline constexpr std::uint64_t kBytesHashStart = 14695981039346656037u;
std::uint64_t HashBytes(std::uint64_t hash, std::string_view bytes);

// The size and hash of the bytes of the regular file at path.
int HashFileAt(const Text& path, off_t& size, std::uint64_t& hash);

// Opens the extract for writing. Until it is closed without error, an
// existing extract stays as it was (see host/replacement.h); the caller
// makes sure first that the path is not the source.
int CreateExtract(const Text& path, ExtractFile& extract);
// Takes the open file descriptor (standard output for -o -) as the extract,
// as it is: written directly. Any other than standard output is written
// through a copy of the descriptor, so that closing the extract leaves it
// open. Returns 0, or EBADF when it is not open.
int UseDescriptor(int descriptor, ExtractFile& extract);

// Whether an open file, or the file at path (links followed), is a
// character device, such as a terminal or /dev/null: reading and writing
// one device is no harm, whatever names it.
bool IsDevice(int handle);
bool IsDevicePath(const Text& path);

// Whether path names a folder (links followed), and whether it names
// anything at all (a dangling link counts).
bool IsFolder(const Text& path);
bool PathExists(const Text& path);

// The identity of an open file when it is a regular file, the only kind a
// run's console could share with its sources and extracts by mistake.
bool IdentifyRegularFile(int handle, FileIdentity& identity);

void ExtractWrite(ExtractFile& extract, std::string_view text);
void ExtractWriteLine(ExtractFile& extract, std::string_view text);
// first, second, then CR LF: a whole record in one call.
void ExtractWriteLine(ExtractFile& extract, std::string_view first, std::string_view second);

// The most bytes a caller may make in place at once (ExtractRoom).
inline constexpr std::size_t kMostInPlace = 128;

// The buffer's tail, for bytes made in place rather than copied from
// parts: the room bytes at the returned pointer may be written, room at
// most kMostInPlace, and ExtractCommit then takes those up to the end
// given. Null when nothing can be written any more (or when the extract is
// not open): the bytes are dropped then, as ExtractWrite drops them.
char* ExtractMakeRoom(ExtractFile& extract, std::size_t room);

inline char* ExtractRoom(ExtractFile& extract, std::size_t room) {
  assert(room <= kMostInPlace);
  if (extract.Buffer != nullptr && extract.Pending <= kExtractBufferSize && extract.Error == 0) {
    return extract.Buffer.get() + extract.Pending;
  }
  return ExtractMakeRoom(extract, room);
}

inline void ExtractCommit(ExtractFile& extract, const char* end) {
  extract.Pending = static_cast<std::size_t>(end - extract.Buffer.get());
}

// Hands what is pending to the system, closes the file and puts it in
// place of the older extract. Returns the system's code for the first
// error met while writing, closing or renaming; the older extract is then
// left as it was.
int CloseExtract(ExtractFile& extract);

// Closes the file and drops what was written: the older extract, if any,
// stays as it was.
void DiscardExtract(ExtractFile& extract);

// Whether the extract's bytes may be dropped (DiscardExtract) and written
// anew from the start, leaving no trace of the first try: true for one
// that CreateExtract made, as a new file or compared with the older one,
// neither in place before it is closed, and for the null device, which
// keeps nothing; false for a file given open (-o -) or another device.
bool ExtractMayStartOver(const ExtractFile& extract);

}  // namespace quorvane

#endif  // QUORVANE_HOST_FILES_H_
