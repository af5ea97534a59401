#include "check/words.h"

#include <algorithm>

namespace quorvane {

namespace {

constexpr std::size_t kFewestLetters = 3;

bool IsApostrophe(char32_t code) { return code == '\'' || code == 0x2019; }

// Marks of a name or a number when they touch a run of letters.
bool IsNameMark(char32_t code) {
  switch (code) {
    case '_': case '$': case '%': case '!': case '#': case '&':
      return true;
    default:
      return code >= '0' && code <= '9';
  }
}

bool IsBreak(const std::vector<std::size_t>& breaks, std::size_t offset) {
  return std::binary_search(breaks.begin(), breaks.end(), offset);
}

// The characters of a text as SplitRuns reads them: ASCII text byte by
// byte, where it stands, and any other text once decoded.
struct AsciiChars {
  std::string_view bytes;
  std::size_t size() const { return bytes.size(); }
  char32_t code(std::size_t i) const { return static_cast<unsigned char>(bytes[i]); }
  std::size_t offset(std::size_t i) const { return i; }
};

struct DecodedChars {
  const std::vector<Character>& chars;  // with the entry that ends the text
  std::size_t size() const { return chars.size() - 1; }
  char32_t code(std::size_t i) const { return chars[i].code; }
  std::size_t offset(std::size_t i) const { return chars[i].offset; }
};

bool IsAscii(std::string_view text) {
  unsigned char high = 0;
  for (const char byte : text) high |= static_cast<unsigned char>(byte);
  return high < 0x80;
}

template <typename Chars>
void SplitRuns(const WordSplitter& splitter, const Chars& chars, std::string_view text, bool utf8,
               bool glued_start, std::vector<Word>& words) {
  const std::size_t count = chars.size();
  const auto letter = [&](std::size_t i) {
    return i < count && IsLetterCode(splitter.Letters, chars.code(i));
  };
  const auto name_mark = [&](std::size_t i) {
    return IsNameMark(chars.code(i)) && !IsBreak(splitter.Breaks, chars.offset(i));
  };
  for (std::size_t i = 0; i < count;) {
    if (!letter(i)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t letters = 0;
    for (;;) {
      for (; letter(i); ++i) ++letters;
      if (i < count && IsApostrophe(chars.code(i)) && letter(i + 1)) {
        ++i;
      } else {
        break;
      }
    }
    const bool touches_name = (start > 0 && name_mark(start - 1)) || (i < count && name_mark(i));
    if (touches_name || letters < kFewestLetters || (glued_start && start == 0)) continue;
    Word word{chars.offset(start), Text()};
    if (utf8) {
      word.text = text.substr(word.offset, chars.offset(i) - word.offset);
    } else {
      for (std::size_t k = start; k < i; ++k) AppendUtf8(chars.code(k), word.text);
    }
    words.push_back(std::move(word));
  }
}

}  // namespace

void SplitWords(WordSplitter& splitter, std::string_view text, bool glued_start,
                std::vector<Word>& words) {
  words.clear();
  if (IsAscii(text)) {
    SplitRuns(splitter, AsciiChars{text}, text, true, glued_start, words);
    return;
  }
  const bool utf8 = DecodeText(text, splitter.Page, splitter.Chars);
  SplitRuns(splitter, DecodedChars{splitter.Chars}, text, utf8, glued_start, words);
}

}  // namespace quorvane
