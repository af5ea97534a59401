#include "check/project_words.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "check/word_list.h"
#include "host/console.h"
#include "host/paths.h"
#include "host/project_folders.h"
#include "host/read_bytes.h"
#include "host/word_file.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

// A project word file is read unasked, from every folder up to the
// repository's root: one larger than this is no list of words a project
// keeps, and is refused rather than read into memory.
constexpr std::uint64_t kLargestWordFile = 64u << 20;

// The bytes of the word file at path, opened without waiting (a FIFO
// would stop the run for ever). Returns 0, ENOENT, EINVAL for a file that
// is not regular, EFBIG for one too large, or the system's error code.
int ReadWordBytes(const Text& path, Text& bytes) {
  const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return errno;
  struct stat info;
  int error = fstat(handle, &info) == 0 ? 0 : errno;
  if (error == 0 && !S_ISREG(info.st_mode)) error = EINVAL;
  if (error == 0 && static_cast<std::uint64_t>(info.st_size) > kLargestWordFile) error = EFBIG;
  if (error == 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[64 * 1024];
  while (error == 0) {
    std::size_t got = 0;
    error = ReadBytes(handle, chunk, sizeof chunk, got);
    if (got == 0) break;
    bytes.append(chunk, got);
    if (bytes.size() > kLargestWordFile) error = EFBIG;  // it grew meanwhile
  }
  close(handle);
  return error;
}

// Adds to words those of the file at path, which need not exist; one that
// is not a regular file is passed over with a warning. Returns false,
// having said why, when it is there and cannot be read or used.
bool ReadWordFile(const Text& path, const LetterClass& letters, AcceptedWords& words) {
  Text bytes;
  const int error = ReadWordBytes(path, bytes);
  if (error == ENOENT) return true;
  if (error == EINVAL) {
    ReportWarning(QuotedName(path) + " is not a regular file: its words are not read");
    return true;
  }
  if (error == EFBIG) {
    ReportError("cannot use " + QuotedName(path) + ": it is larger than " +
                NumberText(static_cast<std::int64_t>(kLargestWordFile >> 20)) + " MiB");
    return false;
  }
  if (error != 0) {
    ReportError("cannot read " + QuotedName(path) + ": " + DescribeError(error));
    return false;
  }
  if (!words.AddList(std::move(bytes), letters)) {
    ReportError("cannot use " + QuotedName(path) + ": it is not UTF-8 text");
    return false;
  }
  return true;
}

}  // namespace

const AcceptedWords* ProjectWords::InFolder(const Text& folder, const LetterClass& letters) {
  auto known = Folders_.find(folder);
  if (known == Folders_.end()) {
    auto accepted = std::make_unique<AcceptedWords>();
    if (!ReadWordFile(folder + (folder == "/" ? "" : "/") + Text(kProjectWordFile), letters,
                      *accepted)) {
      accepted.reset();
    }
    known = Folders_.emplace(folder, std::move(accepted)).first;
  }
  return known->second.get();
}

bool ProjectWords::ForSource(const Text& path, const LetterClass& letters,
                             std::vector<const AcceptedWords*>& words) {
  const Text folder = FolderOf(path);
  if (const auto known = Sources_.find(folder); known != Sources_.end()) {
    words = known->second;
    return true;
  }
  words.clear();
  for (const Text& above : FoldersUpToRepository(path)) {
    const AcceptedWords* found = InFolder(above, letters);
    if (found == nullptr) return false;
    if (!found->empty()) words.push_back(found);
  }
  Sources_.emplace(folder, words);
  return true;
}

}  // namespace quorvane
