// quorvane_gen SHAPE SIZE OUTFILE: writes generated BASIC source to OUTFILE.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "source_gen.h"

namespace {

using quorvane::bench::HostileShape;

int Usage() {
  std::fputs("quorvane_gen: usage: quorvane_gen SHAPE SIZE OUTFILE\n", stderr);
  std::fprintf(stderr, "shapes: %s", std::string(quorvane::bench::kRealisticShapeName).c_str());
  for (HostileShape shape : quorvane::bench::kHostileShapes) {
    std::fprintf(stderr, ", %s", std::string(quorvane::bench::ShapeName(shape)).c_str());
  }
  std::fputs("\nsize: a byte count, optionally suffixed K or M (1024-based)\n", stderr);
  return 2;
}

// A byte count such as "4096", "64K" or "16M".
std::optional<std::size_t> ParseSize(std::string_view text) {
  std::size_t unit = 1;
  if (!text.empty() && (text.back() == 'K' || text.back() == 'M')) {
    unit = text.back() == 'K' ? 1024 : 1024 * 1024;
    text.remove_suffix(1);
  }
  std::size_t count = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  if (text.empty() || error != std::errc() || stop != end ||
      count > std::numeric_limits<std::size_t>::max() / unit) {
    return std::nullopt;
  }
  return count * unit;
}

// Writes `text` to `path`; on failure returns the system's reason.
std::optional<std::string> WriteFile(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return std::strerror(errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written) return std::strerror(write_errno);
  if (!closed) return std::strerror(errno);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const auto bytes = ParseSize(argv[2]);
  if (!bytes) return Usage();
  const auto text = quorvane::bench::MakeSource(argv[1], *bytes);
  if (!text) return Usage();
  if (const auto reason = WriteFile(argv[3], *text)) {
    std::fprintf(stderr, "quorvane_gen: %s: %s\n", argv[3], reason->c_str());
    return 1;
  }
  return 0;
}
