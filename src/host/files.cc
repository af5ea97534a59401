#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/console.h"
#include "host/dos_names.h"

namespace quorvane {

namespace {

// Records are gathered up to this size before they go to the system. Each
// write costs the file system bookkeeping of its own (time stamps, locks):
// at 64 KiB a write, that was a third of the time spent writing.
constexpr std::size_t kExtractBufferSize = 1024 * 1024;
constexpr std::string_view kLineEnd = "\r\n";

bool IsSameFile(const struct stat& info, const SourceFile& source) {
  return info.st_dev == source.device && info.st_ino == source.inode;
}

const char kIsTheSource[] = "it is the source file itself";

void WriteThrough(ExtractFile& extract, std::string_view bytes) {
  while (extract.error == 0 && !bytes.empty()) {
    const ssize_t written = write(extract.handle, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno != EINTR) extract.error = errno;
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void FlushPending(ExtractFile& extract) {
  WriteThrough(extract, std::string_view(extract.buffer.get(), extract.pending));
  extract.pending = 0;
}

// Where the next bytes go, with room for at least length of them.
char* RoomFor(ExtractFile& extract, std::size_t length) {
  if (!extract.buffer) {
    extract.buffer = std::make_unique_for_overwrite<char[]>(kExtractBufferSize);
  }
  if (length > kExtractBufferSize - extract.pending) FlushPending(extract);
  return extract.buffer.get() + extract.pending;
}

char* Append(char* into, std::string_view text) {
  // An empty view may hold no pointer at all, which memcpy must not see.
  if (!text.empty()) std::memcpy(into, text.data(), text.size());
  return into + text.size();
}

}  // namespace

SourceFile OpenSource(const Text& name) {
  SourceFile source;
  const ResolvedName resolved = ResolveDosName(name);
  if (!resolved.failure.empty()) {
    source.failure = resolved.failure;
    return source;
  }
  const int handle = open(resolved.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) {
    source.failure = DescribeError(errno);
    return source;
  }
  struct stat info;
  if (fstat(handle, &info) != 0) {
    source.failure = DescribeError(errno);
  } else if (S_ISDIR(info.st_mode)) {
    source.failure = DescribeError(EISDIR);
  }
  if (!source.failure.empty()) {
    close(handle);
    return source;
  }
  source.handle = handle;
  source.device = info.st_dev;
  source.inode = info.st_ino;
  return source;
}

void CloseSource(SourceFile& source) {
  if (source.handle >= 0) close(source.handle);
  source.handle = -1;
}

ReadResult ReadBytes(int handle, char* into, std::size_t count) {
  for (;;) {
    const ssize_t got = read(handle, into, count);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno};
  }
}

bool IsSeekable(int handle) { return lseek(handle, 0, SEEK_CUR) >= 0; }

int SeekBack(int handle, std::size_t count) {
  return lseek(handle, -static_cast<off_t>(count), SEEK_CUR) < 0 ? errno : 0;
}

ExtractFile CreateExtract(const Text& name, const SourceFile& source) {
  ExtractFile extract;
  const ResolvedName resolved = ResolveDosName(name);
  if (!resolved.failure.empty()) {
    extract.failure = resolved.failure;
    return extract;
  }
  // Checked before the file is opened for writing, and again on the open
  // file, so that a link that appears in between is caught as well.
  struct stat info;
  if (stat(resolved.path.c_str(), &info) == 0 && IsSameFile(info, source)) {
    extract.failure = kIsTheSource;
    return extract;
  }
  // No O_TRUNC: the file is emptied only once it is known not to be the source.
  const int handle =
      open(resolved.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (handle < 0) {
    extract.failure = DescribeError(errno);
    return extract;
  }
  if (fstat(handle, &info) != 0) {
    extract.failure = DescribeError(errno);
  } else if (IsSameFile(info, source)) {
    extract.failure = kIsTheSource;
  } else if (S_ISREG(info.st_mode) && ftruncate(handle, 0) != 0) {
    extract.failure = DescribeError(errno);
  }
  if (!extract.failure.empty()) {
    close(handle);
    return extract;
  }
  extract.handle = handle;
  return extract;
}

void ExtractWrite(ExtractFile& extract, std::string_view text) {
  if (extract.handle < 0 || extract.error != 0) return;
  if (text.size() >= kExtractBufferSize) {
    // A long literal goes out as it is rather than through a copy.
    FlushPending(extract);
    WriteThrough(extract, text);
    return;
  }
  Append(RoomFor(extract, text.size()), text);
  extract.pending += text.size();
}

void ExtractWriteLine(ExtractFile& extract, std::string_view text) {
  ExtractWriteLine(extract, text, {});
}

void ExtractWriteLine(ExtractFile& extract, std::string_view first, std::string_view second) {
  const std::size_t length = first.size() + second.size() + kLineEnd.size();
  if (length >= kExtractBufferSize) {
    ExtractWrite(extract, first);
    ExtractWrite(extract, second);
    ExtractWrite(extract, kLineEnd);
    return;
  }
  if (extract.handle < 0 || extract.error != 0) return;
  // The common case: the whole record is copied into the buffer at once.
  Append(Append(Append(RoomFor(extract, length), first), second), kLineEnd);
  extract.pending += length;
}

int CloseExtract(ExtractFile& extract) {
  if (extract.handle < 0) return extract.error;
  FlushPending(extract);
  if (close(extract.handle) != 0 && extract.error == 0) extract.error = errno;
  extract.handle = -1;
  return extract.error;
}

}  // namespace quorvane
