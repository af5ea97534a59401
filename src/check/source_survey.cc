#include "check/source_survey.h"

#include <cstdint>
#include <cstring>

#include "host/files.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

constexpr std::string_view kMention = "quorvane:";

char Lower(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

// The offset of the first q or Q at or after from, or the size. Most
// sources hold few, so the search goes a word at a time.
std::size_t FindQ(std::string_view bytes, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  for (; from + 8 <= bytes.size(); from += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + from, 8);
    // Setting bit 5 makes Q a q; a byte that is then q becomes 0.
    const std::uint64_t zeroed = (word | (0x20 * kOnes)) ^ ('q' * kOnes);
    if (((zeroed - kOnes) & ~zeroed & (0x80 * kOnes)) != 0) break;
  }
  for (; from < bytes.size(); ++from) {
    if (Lower(bytes[from]) == 'q') return from;
  }
  return from;
}

}  // namespace

void DirectiveMention::Read(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size() && !found_;) {
    if (matched_ == 0) {
      at = FindQ(bytes, at);
      if (at == bytes.size()) break;
    }
    // The mention's letters differ, so a byte that breaks a match can
    // only start a new one if it is its q.
    if (Lower(bytes[at]) == kMention[matched_]) {
      found_ = ++matched_ == kMention.size();
      ++at;
    } else if (matched_ > 0) {
      matched_ = 0;
    } else {
      ++at;
    }
  }
}

int SurveySource(int& handle, SpillFile& spill, CodePageChoice* choice, DirectiveMention& mention) {
  const bool seekable = IsSeekable(handle);
  if (!seekable) {
    if (const int error = spill.Create()) return error;
  }
  char chunk[64 * 1024];
  for (;;) {
    std::size_t got = 0;
    if (const int error = ReadBytes(handle, chunk, sizeof chunk, got)) return error;
    if (got == 0) break;
    const std::string_view bytes(chunk, got);
    if (choice != nullptr) choice->Read(bytes);
    mention.Read(bytes);
    if (!seekable) {
      if (const int error = WriteAll(spill.handle(), bytes)) return error;
    }
  }
  if (!seekable) handle = spill.handle();
  return RewindFile(handle);
}

}  // namespace quorvane
