// Arbitrary bytes through the spell check's word splitter, read as UTF-8
// where they are valid and in CP437 or CP850 otherwise. Every word must lie
// inside the text, after the one before it, in valid UTF-8, with at least
// three letters, and with no name mark beside its run; a text that is
// UTF-8 must show each word at its offset, in its run, unless the run holds
// a hot key's parentheses. Any breach aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "check/words.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace quorvane {
namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "words_fuzzer: %s\n", what);
  std::abort();
}

bool IsDigitOrUnderscore(char byte) { return (byte >= '0' && byte <= '9') || byte == '_'; }

bool IsAlnum(char byte) {
  return (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
}

// A name mark after a run: a digit, "_", a type suffix, or "!" before a
// letter or digit.
bool IsNameMarkAfter(std::string_view text, std::size_t at) {
  if (at == text.size()) return false;
  if (IsDigitOrUnderscore(text[at]) ||
      std::string_view("$%#&").find(text[at]) != std::string_view::npos) {
    return true;
  }
  return text[at] == '!' && at + 1 < text.size() && IsAlnum(text[at + 1]);
}

bool IsAscii(std::string_view text) {
  for (const char byte : text) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

std::size_t AsciiLetters(std::string_view word) {
  std::size_t letters = 0;
  for (const char byte : word) letters += ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') ? 1 : 0;
  return letters;
}

WordSplitter& Splitter(bool cp850) {
  static WordSplitter splitters[2];
  static bool made = false;
  if (!made) {
    Require(MakeCodePage("CP437", splitters[0].Page) == CodePageError::kNone, "no CP437");
    Require(MakeCodePage("CP850", splitters[1].Page) == CodePageError::kNone, "no CP850");
    made = true;
  }
  return splitters[cp850 ? 1 : 0];
}

void CheckWords(std::string_view bytes) {
  if (bytes.empty()) return;
  const unsigned char flags = static_cast<unsigned char>(bytes.front());
  const std::string_view text = bytes.substr(1);
  WordSplitter& splitter = Splitter(flags & 1);
  splitter.Breaks.clear();
  std::vector<Word> words;
  SplitWords(splitter, text, (flags & 2) != 0, words);
  const bool utf8 = IsUtf8(text);
  std::size_t end = 0;
  for (const Word& word : words) {
    Require(word.Offset >= end && word.Offset < text.size(),
            "word outside the text or overlapping");
    Require(!word.Text.empty() && IsUtf8(word.Text), "word not in UTF-8");
    Require((flags & 2) == 0 || word.RunOffset != 0, "a glued start became a word");
    if (!utf8) {
      end = word.Offset + 1;
      continue;
    }
    // A hot key's run leaves its brackets or its "&" out: (F)alse,
    // <C>ontinue, [C]ontinue, Op&tions.
    if (text.substr(word.RunOffset, word.Run.size()) != word.Run) {
      Require(text.find_first_of(")>]&", word.RunOffset) != std::string_view::npos,
              "a run not where it is said to be");
      end = word.Offset + 1;
      continue;
    }
    Require(word.Offset >= word.RunOffset &&
                word.Run.substr(word.Offset - word.RunOffset, word.Text.size()) == word.Text,
            "word not where it is said to be in its run");
    end = word.Offset + word.Text.size();
    const std::size_t run_end = word.RunOffset + word.Run.size();
    Require(word.RunOffset == 0 || !IsDigitOrUnderscore(text[word.RunOffset - 1]),
            "name mark before a word");
    Require(!IsNameMarkAfter(text, run_end), "name mark after a word");
    if (IsAscii(word.Text))
      Require(AsciiLetters(word.Text) >= 3, "word of fewer than three letters");
  }
}

}  // namespace
}  // namespace quorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvane::CheckWords(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
