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

}  // namespace

void SplitWords(WordSplitter& splitter, std::string_view text, bool glued_start,
                std::vector<Word>& words) {
  words.clear();
  std::vector<Character>& chars = splitter.Chars;
  const bool utf8 = DecodeText(text, splitter.Page, chars);
  const std::size_t count = chars.size() - 1;  // the last entry only ends the text
  const auto letter = [&](std::size_t i) {
    return i < count && IsLetterCode(splitter.Letters, chars[i].code);
  };
  const auto name_mark = [&](std::size_t i) {
    return IsNameMark(chars[i].code) && !IsBreak(splitter.Breaks, chars[i].offset);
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
      if (i < count && IsApostrophe(chars[i].code) && letter(i + 1)) {
        ++i;
      } else {
        break;
      }
    }
    const bool touches_name = (start > 0 && name_mark(start - 1)) || (i < count && name_mark(i));
    if (touches_name || letters < kFewestLetters || (glued_start && start == 0)) continue;
    Word word{chars[start].offset, Text()};
    if (utf8) {
      word.text = text.substr(word.offset, chars[i].offset - word.offset);
    } else {
      for (std::size_t k = start; k < i; ++k) AppendUtf8(chars[k].code, word.text);
    }
    words.push_back(std::move(word));
  }
}

}  // namespace quorvane
