#include "host/small_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "host/console.h"
#include "host/files.h"
#include "host/read_bytes.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

// Where a list has got to: its line and the bytes of it read so far.
struct ListPlace {
  std::size_t Line = 1;
  std::size_t Length = 0;
};

// Counts the lines of chunk on from place. False when one of them is
// longer than a list line may be, place then on it.
bool LinesFit(std::string_view chunk, ListPlace& place) {
  for (;;) {
    const std::size_t end = chunk.find('\n');
    place.Length += end == chunk.npos ? chunk.size() : end;
    if (place.Length > kLongestNameLine) return false;
    if (end == chunk.npos) return true;
    chunk.remove_prefix(end + 1);
    ++place.Line;
    place.Length = 0;
  }
}

// What ReadLines returns for a line too long: no error code of the system.
constexpr int kLineTooLong = -1;

// Reads what is left of handle into bytes. Returns 0, or the system's
// error code, or kLineTooLong; place is then on that line.
int ReadLines(int handle, Text& bytes, ListPlace& place) {
  char chunk[64 * 1024];
  for (;;) {
    std::size_t got = 0;
    if (const int error = ReadBytes(handle, chunk, sizeof chunk, got)) return error;
    if (got == 0) return 0;
    if (!LinesFit(std::string_view(chunk, got), place)) return kLineTooLong;
    bytes.append(chunk, got);
  }
}

}  // namespace

bool ReadListFile(const Text& path, Dash dash, Text& bytes) {
  const bool standard_input = dash == Dash::kStandardInput && path == "-";
  SourceFile list;
  if (const int error = standard_input ? UseStandardInput(list) : OpenSource(path, list)) {
    ReportError("cannot open " + QuotedName(path) + ": " + DescribeError(error));
    return false;
  }
  ListPlace place;
  const int error = ReadLines(list.Handle, bytes, place);
  if (!standard_input) CloseSource(list);
  if (error == kLineTooLong) {
    ReportError("cannot read " + QuotedName(path) + ": line " +
                NumberText(static_cast<std::int64_t>(place.Line)) + " is longer than " +
                NumberText(static_cast<std::int64_t>(kLongestNameLine)) + " bytes");
  } else if (error != 0) {
    ReportError("cannot read " + QuotedName(path) + ": " + DescribeError(error));
  }
  return error == 0;
}

bool IsReadableFile(const Text& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
         access(path.c_str(), R_OK) == 0;
}

int ExamineFile(const Text& path, bool& regular, std::uint64_t& size) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return errno;
  regular = S_ISREG(status.st_mode);
  size = static_cast<std::uint64_t>(status.st_size);
  return 0;
}

int ReadFileStart(const Text& path, std::size_t most, Text& bytes) {
  SourceFile file;
  if (const int error = OpenSource(path, file)) return error;
  bytes.resize(most);
  std::size_t got = 0;
  const int error = ReadBytes(file.Handle, bytes.data(), most, got);
  CloseSource(file);
  bytes.resize(got);
  return error;
}

bool UsableFile(const Text& path, std::uint64_t largest, std::uint64_t& size) {
  bool regular = false;
  if (const int error = ExamineFile(path, regular, size)) {
    ReportError("cannot open " + QuotedName(path) + ": " + DescribeError(error));
    return false;
  }
  if (!regular) {
    ReportError("cannot use " + QuotedName(path) + ": it is not a regular file");
    return false;
  }
  if (size > largest) {
    ReportError("cannot use " + QuotedName(path) + ": it is larger than " +
                NumberText(static_cast<std::int64_t>(largest >> 20)) + " MiB");
    return false;
  }
  return true;
}

}  // namespace quorvane
