#include "host/comparison.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/read_bytes.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

// How many of the first bytes of a and b are the same. Mostly all are, and
// memcmp tells that fastest; the first difference is looked for only once.
std::size_t SameBytes(std::string_view a, std::string_view b) {
  if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return a.size();
  const auto [in_a, in_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(in_a - a.begin());
}

}  // namespace

int OpenComparison(const Text& path, Comparison& comparison) {
  const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  comparison.Handle = handle;
  comparison.Matched = 0;
  return 0;
}

int CompareNext(Comparison& comparison, std::string_view& bytes, bool& differs) {
  differs = false;
  while (!differs && !bytes.empty()) {
    char older[kChunkSize];
    const std::size_t want = std::min(bytes.size(), sizeof older);
    std::size_t got = 0;
    if (const int error = ReadBytesAt(comparison.Handle, older, want, comparison.Matched, got)) {
      return error;
    }
    const std::size_t same = SameBytes(std::string_view(older, got), bytes.substr(0, want));
    comparison.Matched += static_cast<off_t>(same);
    bytes.remove_prefix(same);
    differs = same < want;
  }
  return 0;
}

int HasMoreBytes(const Comparison& comparison, bool& more) {
  char byte;
  std::size_t got = 0;
  const int error = ReadBytesAt(comparison.Handle, &byte, 1, comparison.Matched, got);
  more = got > 0;
  return error;
}

int CopyMatched(const Comparison& comparison, int into) {
  char chunk[kChunkSize];
  for (off_t at = 0; at < comparison.Matched;) {
    const auto want =
        static_cast<std::size_t>(std::min<off_t>(comparison.Matched - at, sizeof chunk));
    std::size_t got = 0;
    if (const int error = ReadBytesAt(comparison.Handle, chunk, want, at, got)) return error;
    if (got == 0) return EIO;  // the older file shrank under us
    if (const int error = WriteAll(into, std::string_view(chunk, got))) return error;
    at += static_cast<off_t>(got);
  }
  return 0;
}

void CloseComparison(Comparison& comparison) {
  if (comparison.Handle >= 0) close(comparison.Handle);
  comparison.Handle = -1;
}

}  // namespace quorvane
