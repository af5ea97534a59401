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
  kNameMark,    // a digit or "_": the run beside it is a name or a number
  kDigit,       // a name mark too, and one that makes a "!" before it a suffix
  kSuffix,      // $ % # &: a type suffix right after a run makes it a name
  kBang,        // "!": a suffix when a letter or digit follows it, else punctuation
  kOpen,        // "(", "<" and "[", and the ones that close them: around a menu's hot key
  kClose,
};

constexpr std::array<Kind, 128> MakeAsciiKinds() {
  std::array<Kind, 128> kinds{};
  for (char c = 'A'; c <= 'Z'; ++c) kinds[c] = kinds[c - 'A' + 'a'] = Kind::kLetter;
  for (char c = '0'; c <= '9'; ++c) kinds[c] = Kind::kDigit;
  kinds['_'] = Kind::kNameMark;
  for (char c : {'$', '%', '#', '&'}) kinds[c] = Kind::kSuffix;
  kinds['!'] = Kind::kBang;
  for (char c : {'(', '<', '['}) kinds[c] = Kind::kOpen;
  for (char c : {')', '>', ']'}) kinds[c] = Kind::kClose;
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
  std::string_view Bytes;
  std::size_t size() const { return Bytes.size(); }
  Kind kind(std::size_t i) const { return kAsciiKinds[static_cast<unsigned char>(Bytes[i])]; }
  char32_t code(std::size_t i) const { return static_cast<unsigned char>(Bytes[i]); }
  std::size_t offset(std::size_t i) const { return i; }
};

// In a code page, the acute accent stands for an apostrophe: DOS had no
// typographic one, and CP850 put the accent where a keyboard's apostrophe
// key often was typed for it (THEY\xEFVE).
constexpr char32_t kAcuteAccent = 0xB4;

struct DecodedChars {
  const std::vector<Character>& Chars;  // with the entry that ends the text
  const LetterClass& Letters;
  bool Utf8;
  std::size_t size() const { return Chars.size() - 1; }
  Kind kind(std::size_t i) const {
    if (!Utf8 && Chars[i].Code == kAcuteAccent) return Kind::kApostrophe;
    return KindOf(Letters, Chars[i].Code);
  }
  char32_t code(std::size_t i) const { return Chars[i].Code; }
  std::size_t offset(std::size_t i) const { return Chars[i].Offset; }
};

bool IsAscii(std::string_view text) {
  unsigned char high = 0;
  for (const char byte : text) high |= static_cast<unsigned char>(byte);
  return high < 0x80;
}

bool IsUpper(char32_t code) { return code >= 'A' && code <= 'Z'; }
bool IsLower(char32_t code) { return code >= 'a' && code <= 'z'; }

// Whether the brackets open and close one another.
bool ArePair(char32_t open, char32_t close) {
  return (open == '(' && close == ')') || (open == '<' && close == '>') ||
         (open == '[' && close == ']');
}

// Whether a part of a word in UTF-8 has kFewestLetters letters: characters
// that are not an apostrophe, plain or typographic (three bytes). (Asked of
// every part of every word: it stops counting once it knows.)
bool HasEnoughLetters(std::string_view part) {
  std::size_t letters = 0;
  for (std::size_t at = 0; at < part.size() && letters < kFewestLetters; ++at) {
    const char byte = part[at];
    if (IsUtf8Continuation(byte) || byte == '\'') continue;
    if (byte == '\xE2' && part.substr(at, 3) == "\xE2\x80\x99") continue;
    ++letters;
  }
  return letters >= kFewestLetters;
}

// Whether the part of run from from to at is the "Mc" or "Mac" that starts
// a surname, a capital and a lower-case letter after it (McArdle,
// MacDonald; not MacOS).
bool IsSurnamePrefix(std::string_view run, std::size_t from, std::size_t at) {
  const std::string_view part = run.substr(from, at - from);
  return (part == "Mc" || part == "Mac") && at + 1 < run.size() && IsLower(run[at + 1]);
}

// Where a mixed-case run, whose current part starts at from, parts: before
// an upper-case letter after a lower-case one (BallX), and before the last
// of several upper-case letters that a lower-case one follows (TXTFiles),
// but not before a plural "s" that ends the run (URLs), nor after the Mc
// of a surname.
bool PartsBefore(std::string_view run, std::size_t from, std::size_t at) {
  if (!IsUpper(run[at])) return false;
  if (IsLower(run[at - 1])) return !IsSurnamePrefix(run, from, at);
  if (!IsUpper(run[at - 1]) || at + 1 >= run.size() || !IsLower(run[at + 1])) return false;
  return !(at + 2 == run.size() && run[at + 1] == 's');
}

// Adds the parts of run, which stands at offset in the text, that have
// enough letters.
void AddParts(std::string_view run, std::size_t offset, std::vector<Word>& words) {
  std::size_t from = 0;
  for (std::size_t at = 1; at <= run.size(); ++at) {
    if (at < run.size() && !PartsBefore(run, from, at)) continue;
    const std::string_view part = run.substr(from, at - from);
    if (HasEnoughLetters(part)) words.push_back({offset + from, part, run, offset});
    from = at;
  }
}

// A run of letters: where it ends, how many letters it has and whether it
// holds a hot key's brackets or "&", which its text then leaves out.
struct Run {
  std::size_t End;
  std::size_t Letters;
  bool Parenthesised;
};

// Whether the "&" at i marks the letter after it as a menu's hot key
// (Op&tions, E&xit, Sav&e): a letter before it and a lower-case one after
// it. Between capitals it joins two words or a code's parts (R&D,
// PLAYING&GETPOS), and before a capital after a small letter too
// (Tom&Jerry).
template <typename Kinds, typename Codes>
bool IsHotKeyAmpersand(const Kinds& kind, const Codes& code, std::size_t i, std::size_t letters) {
  return code(i) == '&' && letters > 0 && kind(i - 1) == Kind::kLetter && IsLower(code(i + 1));
}

// A letter that closes brackets is a hot key only when the case does not
// turn from lower to upper across them: "(c)Copyright" is a sign and a word.
template <typename Kinds, typename Codes>
bool ClosesHotKey(const Kinds& kind, const Codes& code, std::size_t letter) {
  return kind(letter + 2) == Kind::kLetter && !(IsLower(code(letter)) && IsUpper(code(letter + 2)));
}

// Whether the letter in parentheses at i, after letters, is part of their
// word: a hot key inside it (E(x)it) or a plural's "s" (file(s)); else it
// is an index (Fire(i).x).
template <typename Kinds, typename Codes>
bool IsHotKeyAfterLetters(const Kinds& kind, const Codes& code, std::size_t i) {
  return code(i) == '(' && (kind(i + 3) == Kind::kLetter || (code(i + 1) | 0x20) == 's');
}

template <typename Kinds, typename Codes>
Run ReadRun(const Kinds& kind, const Codes& code, std::size_t start) {
  Run run{start, 0, false};
  std::size_t& i = run.End;
  for (;;) {
    if (kind(i) == Kind::kLetter) {
      ++run.Letters;
      ++i;
    } else if (kind(i) == Kind::kApostrophe && run.Letters > 0 && kind(i + 1) == Kind::kLetter) {
      ++i;
    } else if (kind(i) == Kind::kOpen && kind(i + 1) == Kind::kLetter &&
               kind(i + 2) == Kind::kClose && ArePair(code(i), code(i + 2)) &&
               (run.Letters > 0 ? IsHotKeyAfterLetters(kind, code, i)
                                : ClosesHotKey(kind, code, i + 1))) {
      // (F)alse, <C>ontinue, [C]ontinue, and E(x)it and file(s) but not the
      // index in vx[i] or Fire(i)
      ++run.Letters;
      i += 3;
      run.Parenthesised = true;
    } else if (IsHotKeyAmpersand(kind, code, i, run.Letters)) {
      ++i;
      run.Parenthesised = true;
    } else if (kind(i) == Kind::kClose && code(i) == ')' && i == start + 1 &&
               ClosesHotKey(kind, code, start)) {
      ++i;  // Q)uit
      run.Parenthesised = true;
    } else {
      return run;
    }
  }
}

// Whether the run from start to end belongs to a name or a number.
template <typename Kinds, typename Marks>
bool TouchesName(const Kinds& kind, const Marks& name_mark, std::size_t start, std::size_t end) {
  const auto alnum = [&](std::size_t i) {
    return kind(i) == Kind::kLetter || kind(i) == Kind::kDigit;
  };
  if (start > 0) {
    if (name_mark(start - 1)) return true;
    if (start > 1 && kind(start - 1) == Kind::kBang && alnum(start - 2)) return true;
  }
  if (name_mark(end) || kind(end) == Kind::kSuffix) return true;
  return kind(end) == Kind::kBang && alnum(end + 1);
}

template <typename Chars>
void SplitRuns(WordSplitter& splitter, const Chars& chars, std::string_view text, bool utf8,
               bool glued_start, std::vector<Word>& words) {
  const std::size_t count = chars.size();
  const auto kind = [&](std::size_t i) { return i < count ? chars.kind(i) : Kind::kOther; };
  const auto code = [&](std::size_t i) { return i < count ? chars.code(i) : char32_t{0}; };
  const auto name_mark = [&](std::size_t i) {
    return (kind(i) == Kind::kNameMark || kind(i) == Kind::kDigit) &&
           !IsBreak(splitter.Breaks, chars.offset(i));
  };
  for (std::size_t i = 0; i < count;) {
    const bool opens_hot_key = kind(i) == Kind::kOpen && kind(i + 1) == Kind::kLetter;
    if (kind(i) != Kind::kLetter && !opens_hot_key) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    const Run run = ReadRun(kind, code, start);
    i = std::max(run.End, start + 1);
    if (run.Letters == 0) continue;  // a "(" that opens no hot key
    if (TouchesName(kind, name_mark, start, run.End) || run.Letters < kFewestLetters ||
        (glued_start && start == 0)) {
      continue;
    }
    const std::size_t offset = chars.offset(start);
    if (utf8 && !run.Parenthesised) {
      AddParts(text.substr(offset, chars.offset(run.End) - offset), offset, words);
      continue;
    }
    // made has room for every word of the text, so that the words already
    // made stay where they are.
    const std::size_t from = splitter.Made.size();
    for (std::size_t k = start; k < run.End; ++k) {
      if (kind(k) == Kind::kApostrophe && chars.code(k) == kAcuteAccent) {
        splitter.Made += '\'';  // as the dictionaries write it
      } else if (kind(k) == Kind::kLetter || kind(k) == Kind::kApostrophe) {
        AppendUtf8(chars.code(k), splitter.Made);
      }
    }
    const std::string_view made = std::string_view(splitter.Made).substr(from);
    if (run.Parenthesised) {
      words.push_back({offset, made, made, offset});  // a hot key's word is one
    } else {
      // A code page has one byte a character: a part stands as many bytes
      // into the run as the run has characters before it.
      const std::size_t first = words.size();
      AddParts(made, 0, words);
      for (std::size_t k = first; k < words.size(); ++k) {
        words[k].Offset = offset + CountUtf8Characters(made.substr(0, words[k].Offset));
        words[k].RunOffset = offset;
      }
    }
  }
}

}  // namespace

void SplitWords(WordSplitter& splitter, std::string_view text, bool glued_start,
                std::vector<Word>& words) {
  words.clear();
  splitter.Made.clear();
  // A code page's characters lie below U+10000: three bytes each at most.
  splitter.Made.reserve(3 * text.size());
  if (IsAscii(text)) {
    SplitRuns(splitter, AsciiChars{text}, text, true, glued_start, words);
    return;
  }
  bool utf8 = false;
  if (splitter.WholeUtf8) {
    utf8 = *splitter.WholeUtf8;
    DecodeTextAs(text, splitter.Page, utf8, splitter.Chars);
  } else {
    utf8 = DecodeText(text, splitter.Page, splitter.Chars);
  }
  const DecodedChars chars{splitter.Chars, splitter.Letters, utf8};
  SplitRuns(splitter, chars, text, utf8, glued_start, words);
}

}  // namespace quorvane
