#include "host/files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/write_all.h"

namespace quorvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Whether the extract was made by CreateExtract, rather than given.
bool IsReplacing(const ExtractFile& extract) { return extract.Replacing.Handle >= 0; }

void WriteThrough(ExtractFile& extract, std::string_view bytes) {
  if (extract.Error != 0) return;
  if (extract.Hash) extract.Hash = HashBytes(*extract.Hash, bytes);
  if (!IsReplacing(extract)) {
    extract.Error = WriteAll(extract.Handle, bytes);
    return;
  }
  extract.Error = WriteReplacement(extract.Replacing, bytes);
  // A replacement that stops comparing goes on in a file of its own.
  if (extract.Error == 0) extract.Handle = extract.Replacing.Handle;
}

void FlushPending(ExtractFile& extract) {
  WriteThrough(extract, std::string_view(extract.Buffer.get(), extract.Pending));
  extract.Pending = 0;
}

// Where the next bytes go, with room for at least length of them.
char* RoomFor(ExtractFile& extract, std::size_t length) {
  if (!extract.Buffer) {
    extract.Buffer = std::make_unique_for_overwrite<char[]>(kExtractBufferSize + kMostInPlace);
  }
  if (extract.Pending + length > kExtractBufferSize) FlushPending(extract);
  return extract.Buffer.get() + extract.Pending;
}

char* Append(char* into, std::string_view text) {
  // An empty view may hold no pointer at all, which memcpy must not see.
  if (!text.empty()) std::memcpy(into, text.data(), text.size());
  return into + text.size();
}

}  // namespace

std::uint64_t HashBytes(std::uint64_t hash, std::string_view bytes) {
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
  return hash;
}

int HashFileAt(const Text& path, off_t& size, std::uint64_t& hash) {
  const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return errno;
  struct stat info;
  int error = fstat(handle, &info) == 0 ? 0 : errno;
  if (error == 0 && !S_ISREG(info.st_mode)) error = EINVAL;
  size = 0;
  hash = kBytesHashStart;
  char chunk[64 * 1024];
  while (error == 0) {
    std::size_t got = 0;
    error = ReadBytes(handle, chunk, sizeof chunk, got);
    if (got == 0) break;
    size += static_cast<off_t>(got);
    hash = HashBytes(hash, std::string_view(chunk, got));
  }
  close(handle);
  return error;
}

int IdentifyPath(const Text& path, FileIdentity& identity) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno;
  identity = {info.st_dev, info.st_ino};
  return 0;
}

int IdentifyHandle(int handle, FileIdentity& identity) {
  struct stat info;
  if (fstat(handle, &info) != 0) return errno;
  identity = {info.st_dev, info.st_ino};
  return 0;
}

FileStamp StampOf(const struct stat& info) {
  const std::int64_t nanoseconds_per_second = 1000000000;
  return {{info.st_dev, info.st_ino},
          info.st_size,
          static_cast<std::int64_t>(info.st_ctim.tv_sec) * nanoseconds_per_second +
              info.st_ctim.tv_nsec,
          std::nullopt};
}

bool SameFile(const FileStamp& a, const FileStamp& b) {
  if (a.Identity != b.Identity || a.Size != b.Size || a.Changed != b.Changed) return false;
  return !a.Generation || !b.Generation || *a.Generation == *b.Generation;
}

std::optional<std::uint32_t> GenerationOf(int handle) {
  int generation = 0;
  if (ioctl(handle, FS_IOC_GETVERSION, &generation) != 0) return std::nullopt;
  return static_cast<std::uint32_t>(generation);
}

int StampPathWithGeneration(const Text& path, FileStamp& stamp) {
  const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return errno;
  const int error = StampHandle(handle, stamp);
  close(handle);
  return error;
}

int StampPath(const Text& path, FileStamp& stamp) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno;
  stamp = StampOf(info);
  return 0;
}

int StampHandle(int handle, FileStamp& stamp) {
  struct stat info;
  if (fstat(handle, &info) != 0) return errno;
  stamp = StampOf(info);
  if (S_ISREG(info.st_mode)) stamp.Generation = GenerationOf(handle);
  return 0;
}

int OpenSource(const Text& path, SourceFile& source) {
  const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  struct stat info;
  int error = fstat(handle, &info) != 0 ? errno : 0;
  if (error == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
  if (error != 0) {
    close(handle);
    return error;
  }
  source.Handle = handle;
  source.Identity = {info.st_dev, info.st_ino};
  return 0;
}

bool IsFolder(const Text& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const Text& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

int UseStandardInput(SourceFile& source) {
  source.Handle = STDIN_FILENO;
  return IdentifyHandle(source.Handle, source.Identity);
}

void CloseSource(SourceFile& source) {
  if (source.Handle >= 0) close(source.Handle);
  source.Handle = -1;
}

bool IsSeekable(int handle) { return lseek(handle, 0, SEEK_CUR) >= 0; }

int SeekBack(int handle, std::size_t count) {
  return lseek(handle, -static_cast<off_t>(count), SEEK_CUR) < 0 ? errno : 0;
}

int CreateExtract(const Text& path, ExtractFile& extract) {
  if (const int error = BeginReplacement(path, extract.Replacing)) return error;
  extract.Handle = extract.Replacing.Handle;
  return 0;
}

int UseDescriptor(int descriptor, ExtractFile& extract) {
  if (descriptor == STDOUT_FILENO) {
    extract.Handle = descriptor;
    return 0;
  }
  const int copy = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return errno;
  extract.Handle = copy;
  return 0;
}

bool IsDevice(int handle) {
  struct stat info;
  return fstat(handle, &info) == 0 && S_ISCHR(info.st_mode);
}

bool IdentifyRegularFile(int handle, FileIdentity& identity) {
  struct stat info;
  if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  identity = {info.st_dev, info.st_ino};
  return true;
}

bool IsDevicePath(const Text& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

void ExtractWrite(ExtractFile& extract, std::string_view text) {
  if (extract.Handle < 0 || extract.Error != 0) return;
  if (text.size() >= kExtractBufferSize) {
    // A long literal goes out as it is rather than through a copy.
    FlushPending(extract);
    WriteThrough(extract, text);
    return;
  }
  Append(RoomFor(extract, text.size()), text);
  extract.Pending += text.size();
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
  if (extract.Handle < 0 || extract.Error != 0) return;
  // The common case: the whole record is copied into the buffer at once.
  Append(Append(Append(RoomFor(extract, length), first), second), kLineEnd);
  extract.Pending += length;
}

char* ExtractMakeRoom(ExtractFile& extract, std::size_t room) {
  if (extract.Handle < 0 || extract.Error != 0) return nullptr;
  char* const into = RoomFor(extract, room);
  return extract.Error == 0 ? into : nullptr;
}

int CloseExtract(ExtractFile& extract) {
  if (extract.Handle < 0) return extract.Error;
  FlushPending(extract);
  if (!IsReplacing(extract)) {
    // A handle given to it rather than made by CreateExtract.
    struct stat info;
    if (extract.Error == 0 && fstat(extract.Handle, &info) == 0 && !S_ISCHR(info.st_mode)) {
      extract.Written = StampOf(info);
      if (S_ISREG(info.st_mode)) extract.Written->Generation = GenerationOf(extract.Handle);
    }
    if (close(extract.Handle) != 0 && extract.Error == 0) extract.Error = errno;
  } else if (extract.Error != 0) {
    AbandonReplacement(extract.Replacing);
  } else {
    extract.Error = FinishReplacement(extract.Replacing);
    const struct stat& placed = extract.Replacing.Placed;
    extract.ChangedOnceInPlace = extract.Replacing.ChangedOnceInPlace;
    if (extract.Error == 0 && !S_ISCHR(placed.st_mode)) {
      extract.Written = StampOf(placed);
      extract.Written->Generation = extract.Replacing.PlacedGeneration;
    }
  }
  extract.Handle = -1;
  return extract.Error;
}

bool ExtractMayStartOver(const ExtractFile& extract) {
  if (!IsReplacing(extract)) return false;
  if (extract.Replacing.Writing || extract.Replacing.Comparing) return true;
  struct stat info;
  struct stat null_device;
  return fstat(extract.Handle, &info) == 0 && S_ISCHR(info.st_mode) &&
         stat("/dev/null", &null_device) == 0 && S_ISCHR(null_device.st_mode) &&
         info.st_rdev == null_device.st_rdev;
}

void DiscardExtract(ExtractFile& extract) {
  if (extract.Handle < 0) return;
  if (!IsReplacing(extract)) close(extract.Handle);
  AbandonReplacement(extract.Replacing);
  extract.Handle = -1;
  extract.Pending = 0;
}

}  // namespace quorvane
