#include "host/source_stamp.h"

#include <cerrno>
#include <cstdio>

#include "host/read_bytes.h"

namespace quorvane {

SourceStamp SourceStampOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_nlink};
}

bool SameStamp(const SourceStamp& a, const SourceStamp& b) {
  return a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size &&
         a.Modified.tv_sec == b.Modified.tv_sec && a.Modified.tv_nsec == b.Modified.tv_nsec;
}

bool StillStamped(const struct stat& info, const SourceStamp& stamp) {
  return SameStamp(SourceStampOf(info), stamp);
}

int StampSource(int handle, SourceStamp& stamp) {
  struct stat info;
  if (fstat(handle, &info) != 0) return errno;
  stamp = SourceStampOf(info);
  return 0;
}

int ReadStampedSource(int handle, SourceStamp& stamp, Text& bytes) {
  if (const int error = StampSource(handle, stamp)) return error;
  // A regular file's size, so that a long source is not copied as it grows.
  if (stamp.Size > 0) bytes.reserve(bytes.size() + static_cast<std::size_t>(stamp.Size));
  char chunk[64 * 1024];
  for (;;) {
    std::size_t got = 0;
    if (const int error = ReadBytes(handle, chunk, sizeof chunk, got)) return error;
    if (got == 0) return 0;
    bytes.append(chunk, got);
  }
}

Text ModifiedText(const SourceStamp& stamp) {
  struct tm utc {};
  gmtime_r(&stamp.Modified.tv_sec, &utc);
  char text[64];
  const std::size_t length = strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  char nanoseconds[32];
  snprintf(nanoseconds, sizeof nanoseconds, ".%09ld +0000",
           static_cast<long>(stamp.Modified.tv_nsec));
  return Text(text, length) + nanoseconds;
}

}  // namespace quorvane
