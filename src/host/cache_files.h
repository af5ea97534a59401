// The user's cache: files the tool can always make again, kept so that a
// later run need not (the suggestions' index of a set of dictionaries).
// They live in $XDG_CACHE_HOME/quorvane, where that is an absolute path
// (the XDG rule: a relative one is ignored), else in $HOME/.cache/quorvane,
// and only once the user has made that folder: a run writes no file it was
// not asked for, and making the folder is the asking. A cache file that
// cannot be read or written costs only its making: no call here reports
// anything.
#ifndef QUORVANE_HOST_CACHE_FILES_H_
#define QUORVANE_HOST_CACHE_FILES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// Where the cache's folder is, by the XDG rule; empty when neither
// variable names one.
Text CacheFolderName();

// The cache's folder where the user has made it, else empty: then nothing
// is kept.
Text CacheFolder();

// The bytes of a cache file, in memory aligned for any number.
struct CacheBytes {
  std::unique_ptr<std::uint64_t[]> Words;
  std::size_t Size = 0;
  const char* Data() const { return reinterpret_cast<const char*>(Words.get()); }
};

// Reads the regular file name of folder whole, when it holds at most most
// bytes. Returns 0, or the system's error code (EFBIG: larger than most).
int ReadCacheFile(const Text& folder, std::string_view name, std::size_t most, CacheBytes& bytes);

// Puts the parts, one after another, in the file name of folder through
// the replacement engine, making the folder (for its owner alone, 0700)
// and its parents where they are missing. Returns 0, or the system's
// error code; nothing of the file is left then.
int WriteCacheFile(const Text& folder, std::string_view name,
                   const std::vector<std::string_view>& parts);

}  // namespace quorvane

#endif  // QUORVANE_HOST_CACHE_FILES_H_
