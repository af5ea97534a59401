#include "check/words.h"

#include <algorithm>
#include <array>

#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::size_t kFewestLetters = 3;

// What a character is to the splitter.
enum class Kind : unsigned char {
  kOther,
  kLetter,
  kApostrophe,  // part of a word between two letters
  kNameMark,    // a digit, "_" or a type suffix: the run is a name or a number
};

constexpr std::array<Kind, 128> MakeAsciiKinds() {
  std::array<Kind, 128> kinds{};
  for (char c = 'A'; c <= 'Z'; ++c) kinds[c] = kinds[c - 'A' + 'a'] = Kind::kLetter;
  for (char c = '0'; c <= '9'; ++c) kinds[c] = Kind::kNameMark;
  for (char c : {'_', '$', '%', '!', '#', '&'}) kinds[c] = Kind::kNameMark;
  kinds['\''] = Kind::kApostrophe;
  return kinds;
}

constexpr std::array<Kind, 128> kAsciiKinds = MakeAsciiKinds();

Kind KindOf(const LetterClass& letters, char32_t code) {
  if (code < 0x80) return kAsciiKinds[code];
  if (code == 0x2019) return Kind::kApostrophe;  // the typographic apostrophe
  return IsLetterBeyondAscii(letters, code) ? Kind::kLetter : Kind::kOther;
}

bool IsBreak(const std::vector<std::size_t>& breaks, std::size_t offset) {
  return std::binary_search(breaks.begin(), breaks.end(), offset);
}

// The characters of a text as SplitRuns reads them: ASCII text byte by
// byte, where it stands, and any other text once decoded.
struct AsciiChars {
  std::string_view bytes;
  std::size_t size() const { return bytes.size(); }
  Kind kind(std::size_t i) const { return kAsciiKinds[static_cast<unsigned char>(bytes[i])]; }
  char32_t code(std::size_t i) const { return static_cast<unsigned char>(bytes[i]); }
  std::size_t offset(std::size_t i) const { return i; }
};

struct DecodedChars {
  const std::vector<Character>& chars;  // with the entry that ends the text
  const LetterClass& letters;
  std::size_t size() const { return chars.size() - 1; }
  Kind kind(std::size_t i) const { return KindOf(letters, chars[i].code); }
  char32_t code(std::size_t i) const { return chars[i].code; }
  std::size_t offset(std::size_t i) const { return chars[i].offset; }
};

bool IsAscii(std::string_view text) {
  unsigned char high = 0;
  for (const char byte : text) high |= static_cast<unsigned char>(byte);
  return high < 0x80;
}

template <typename Chars>
void SplitRuns(WordSplitter& splitter, const Chars& chars, std::string_view text, bool utf8,
               bool glued_start, std::vector<Word>& words) {
  const std::size_t count = chars.size();
  const auto kind = [&](std::size_t i) { return i < count ? chars.kind(i) : Kind::kOther; };
  const auto name_mark = [&](std::size_t i) {
    return kind(i) == Kind::kNameMark && !IsBreak(splitter.breaks, chars.offset(i));
  };
  for (std::size_t i = 0; i < count;) {
    if (kind(i) != Kind::kLetter) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t letters = 0;
    for (;;) {
      for (; kind(i) == Kind::kLetter; ++i) ++letters;
      if (kind(i) == Kind::kApostrophe && kind(i + 1) == Kind::kLetter) {
        ++i;
      } else {
        break;
      }
    }
    const bool touches_name = (start > 0 && name_mark(start - 1)) || name_mark(i);
    if (touches_name || letters < kFewestLetters || (glued_start && start == 0)) continue;
    const std::size_t offset = chars.offset(start);
    if (utf8) {
      words.push_back({offset, text.substr(offset, chars.offset(i) - offset)});
      continue;
    }
    // recoded has room for every word of the text, so that the words
    // already made stay where they are.
    const std::size_t from = splitter.recoded.size();
    for (std::size_t k = start; k < i; ++k) AppendUtf8(chars.code(k), splitter.recoded);
    words.push_back({offset, std::string_view(splitter.recoded).substr(from)});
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
  const bool utf8 = DecodeText(text, splitter.page, splitter.chars);
  splitter.recoded.clear();
  // A code page's characters lie below U+10000: three bytes each at most.
  if (!utf8) splitter.recoded.reserve(3 * text.size());
  const DecodedChars chars{splitter.chars, splitter.letters};
  SplitRuns(splitter, chars, text, utf8, glued_start, words);
}

}  // namespace quorvane
