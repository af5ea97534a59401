#include "check/words.h"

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
    const bool touches_name = (start > 0 && IsNameMark(chars[start - 1].code)) ||
                              (i < count && IsNameMark(chars[i].code));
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
