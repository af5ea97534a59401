#include "check/source_survey.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/files.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

constexpr std::string_view kMention = "quorvane:";

char Lower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// The next place of a byte in a text, searched by the library's memchr,
// quicker than any loop here, and again only once the search has passed it.
class NextByte {
 public:
  explicit NextByte(char byte) : Byte_(byte) {}
  // The offset of the first of the byte at or after from, or the size.
  std::size_t From(std::string_view bytes, std::size_t from) {
    if (!Known_ || At_ < from) {
      const void* found = std::memchr(bytes.data() + from, Byte_, bytes.size() - from);
      At_ = found == nullptr
                ? bytes.size()
                : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
      Known_ = true;
    }
    return At_;
  }

 private:
  char Byte_;
  std::size_t At_ = 0;
  bool Known_ = false;
};

}  // namespace

void DirectiveMention::Read(std::string_view bytes) {
  NextByte lower('q');
  NextByte upper('Q');
  for (std::size_t at = 0; at < bytes.size() && !Found_;) {
    if (Matched_ == 0) {
      at = std::min(lower.From(bytes, at), upper.From(bytes, at));
      if (at == bytes.size()) break;
    }
    // The mention's letters differ, so a byte that breaks a match can
    // only start a new one if it is its q.
    if (Lower(bytes[at]) == kMention[Matched_]) {
      Found_ = ++Matched_ == kMention.size();
      ++at;
    } else if (Matched_ > 0) {
      Matched_ = 0;
    } else {
      ++at;
    }
  }
}

int SurveySource(SourceInput& input, SpillFile& spill, CodePageChoice* choice, Utf8Check* utf8,
                 DirectiveMention& mention, SurveyFailure& failure) {
  const bool seekable = input.Seekable();
  if (!seekable) {
    if (const int error = spill.Create(failure.Tried)) {
      failure.Spill = true;
      return error;
    }
  }
  char chunk[64 * 1024];
  for (;;) {
    std::size_t got = 0;
    if (const int error = input.Read(chunk, sizeof chunk, got)) return error;
    if (got == 0) break;
    const std::string_view bytes(chunk, got);
    if (choice != nullptr) choice->Read(bytes);
    if (utf8 != nullptr) utf8->Read(bytes);
    mention.Read(bytes);
    if (!seekable) {
      if (const int error = WriteAll(spill.handle(), bytes)) {
        failure.Spill = true;
        return error;
      }
    }
  }
  if (!seekable) input = SourceInput(spill.handle());
  return input.Rewind();
}

}  // namespace quorvane
