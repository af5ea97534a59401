#include "check/prefixed_words.h"

#include "text/text.h"

namespace quorvane {

namespace {

constexpr std::size_t kShortestStem = 4;

// The prefixes English puts before words of its own ("co", which begins
// more words than it makes, left out).
constexpr std::string_view kPrefixes[] = {
    "anti", "auto", "de",  "dis", "inter", "micro", "mini",  "mis", "multi", "non",
    "over", "post", "pre", "re",  "semi",  "sub",   "super", "un",  "under"};

}  // namespace

bool IsPrefixedWord(std::string_view word, Speller& speller) {
  Text text;
  for (const char byte : word) {
    const char lower = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte);
    if (lower < 'a' || lower > 'z') return false;
    text += lower;
  }
  for (const std::string_view prefix : kPrefixes) {
    if (text.size() < prefix.size() + kShortestStem || !text.starts_with(prefix)) continue;
    const Text stem = text.substr(prefix.size());
    if (speller.MayKnow(stem) && speller.KnowsOnce(stem)) return true;
  }
  return false;
}

}  // namespace quorvane
