#include "check/syllables.h"

namespace quorvane {

namespace {

bool IsAsciiLetter(char byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }

// Whether a hyphen stands at offset with a letter on either side of it.
bool JoinsAt(std::string_view text, std::size_t offset) {
  if (offset == 0 || offset >= text.size() || offset + 1 == text.size()) return false;
  return text[offset] == '-' && IsAsciiLetter(text[offset - 1]) && IsAsciiLetter(text[offset + 1]);
}

// The prefixes that stand before a hyphen, in lower case.
constexpr std::string_view kPrefixes[] = {"anti", "inter", "intra", "multi", "non", "post",
                                          "pre",  "semi",  "sub",   "super", "tri", "ultra"};

bool IsPrefix(std::string_view word) {
  if (word.size() > 5) return false;
  char lowered[5];
  for (std::size_t i = 0; i < word.size(); ++i) lowered[i] = static_cast<char>(word[i] | 0x20);
  const std::string_view lower(lowered, word.size());
  for (const std::string_view prefix : kPrefixes) {
    if (lower == prefix) return true;
  }
  return false;
}

}  // namespace

bool IsHyphenedPrefix(std::string_view text, const Word& word) {
  const std::size_t end = word.Offset + word.Text.size();
  return word.Text.size() == word.Run.size() && end <= text.size() &&
         text.substr(word.Offset, word.Text.size()) == word.Text && JoinsAt(text, end) &&
         IsPrefix(word.Text);
}

bool JoinSyllables(std::string_view text, const Word& word, Text& whole) {
  // A run that does not stand in text as it reads (a hot key, a code page)
  // is not joined.
  std::size_t begin = word.RunOffset;
  std::size_t end = begin + word.Run.size();
  if (end > text.size() || text.substr(begin, word.Run.size()) != word.Run) return false;
  if (!JoinsAt(text, begin - 1) && !JoinsAt(text, end)) return false;
  while (JoinsAt(text, begin - 1)) {
    begin -= 1;
    while (begin > 0 && IsAsciiLetter(text[begin - 1])) --begin;
  }
  while (JoinsAt(text, end)) {
    end += 1;
    while (end < text.size() && IsAsciiLetter(text[end])) ++end;
  }
  whole.clear();
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] != '-') whole += text[i];
  }
  return true;
}

}  // namespace quorvane
