#include "host/spill_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace quorvane {

SpillFile::~SpillFile() {
  if (Handle_ >= 0) close(Handle_);
}

SpillFile::SpillFile(SpillFile&& other) noexcept : Handle_(std::exchange(other.Handle_, -1)) {}

SpillFile& SpillFile::operator=(SpillFile&& other) noexcept {
  std::swap(Handle_, other.Handle_);
  return *this;
}

namespace {

// TMPDIR, when it is set, then /tmp, each once.
std::vector<Text> SpillFolders() {
  std::vector<Text> folders;
  const char* const chosen = std::getenv("TMPDIR");
  if (chosen != nullptr && *chosen != '\0' && Text(chosen) != "/tmp") folders.emplace_back(chosen);
  folders.emplace_back("/tmp");
  return folders;
}

}  // namespace

int SpillFile::Create(std::vector<SpillAttempt>& tried) {
  tried.clear();
  for (const Text& folder : SpillFolders()) {
    const int handle = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    tried.push_back({folder, handle < 0 ? errno : 0});
    if (handle < 0) continue;
    if (Handle_ >= 0) close(Handle_);
    Handle_ = handle;
    return 0;
  }
  return tried.back().Error;
}

int RewindFile(int handle) { return lseek(handle, 0, SEEK_SET) < 0 ? errno : 0; }

}  // namespace quorvane
