#include "suggest/index_file.h"

#include <cstdint>
#include <cstring>

#include "host/cache_files.h"

namespace quorvane {

namespace {

// Changed whenever the layout or the meaning of a part changes.
constexpr std::string_view kLayout = "quorvane suggestion index 2\n";
constexpr std::size_t kMostBytes = std::size_t{512} << 20;
constexpr char kPadding[8] = {};

std::size_t Padded(std::size_t size) { return (size + 7) / 8 * 8; }

}  // namespace

bool ReadKeptParts(const Text& folder, std::string_view name, std::string_view key,
                   KeptParts& kept) {
  if (folder.empty()) return false;
  CacheBytes bytes;
  if (ReadCacheFile(folder, name, kMostBytes, bytes) != 0) return false;
  const char* const data = bytes.Data();
  const std::size_t size = bytes.Size;
  const std::size_t head = Padded(kLayout.size());
  if (size < head + 8 || std::string_view(data, kLayout.size()) != kLayout) return false;
  std::uint64_t count = 0;
  std::memcpy(&count, data + head, 8);
  if (count == 0 || count > (size - head - 8) / 8) return false;
  std::size_t at = head + 8 + 8 * count;
  std::vector<std::string_view> parts;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t length = 0;
    std::memcpy(&length, data + head + 8 + 8 * i, 8);
    if (length > size - at || Padded(length) > size - at) return false;
    parts.emplace_back(data + at, length);
    at += Padded(length);
  }
  if (at != size || parts.front() != key) return false;
  kept.Parts = std::move(parts);
  kept.Bytes = std::shared_ptr<const void>(bytes.Words.release(), [](const void* words) {
    delete[] static_cast<const std::uint64_t*>(words);
  });
  return true;
}

bool WriteKeptParts(const Text& folder, std::string_view name, std::string_view key,
                    const std::vector<std::string_view>& parts) {
  if (folder.empty()) return false;
  std::vector<std::uint64_t> sizes;
  sizes.push_back(parts.size() + 1);
  sizes.push_back(key.size());
  for (const std::string_view part : parts) sizes.push_back(part.size());
  std::vector<std::string_view> written;
  const auto put = [&written](std::string_view bytes) {
    written.push_back(bytes);
    if (bytes.size() % 8 != 0) written.emplace_back(kPadding, 8 - bytes.size() % 8);
  };
  put(kLayout);
  written.emplace_back(reinterpret_cast<const char*>(sizes.data()), 8 * sizes.size());
  put(key);
  for (const std::string_view part : parts) put(part);
  return WriteCacheFile(folder, name, written) == 0;
}

}  // namespace quorvane
