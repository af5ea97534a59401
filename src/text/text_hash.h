// A hash for maps keyed by Text that are looked up with views.
#ifndef QUORVANE_TEXT_TEXT_HASH_H_
#define QUORVANE_TEXT_TEXT_HASH_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvane {

// Looks a text up in a map without making a Text of it first. FNV-1a:
// words are short, and every word of a run is hashed.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    std::uint64_t hash = 14695981039346656037u;
    for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    return static_cast<std::size_t>(hash);
  }
};

}  // namespace quorvane

#endif  // QUORVANE_TEXT_TEXT_HASH_H_
