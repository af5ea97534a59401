#include "check/commented_code.h"

#include <algorithm>

#include "check/known_words.h"

namespace quorvane {

namespace {

bool IsLetter(char byte) { return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'); }
bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsNameByte(char byte) { return IsLetter(byte) || IsDigit(byte) || byte == '_'; }
// Asked of every byte of a comment's code: no search in a string.
bool IsSuffix(char byte) {
  return byte == '$' || byte == '%' || byte == '!' || byte == '#' || byte == '&';
}
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// Whether the suffix at code[at] ends a name: not when the comment ends
// with it or more punctuation follows it, as after a word of prose ("does
// not wrok!!!", "it is done!").
bool IsSuffixAt(std::string_view code, std::size_t at) {
  if (!IsSuffix(code[at])) return false;
  if (at + 1 == code.size()) return false;
  const char next = code[at + 1];
  return !(IsSuffix(next) || next == '.' || next == '?');
}

// Where the code of a comment ends: at an apostrophe outside its literals
// that stands between no two letters, or at its end.
// Every comment is read so far, and most hold no apostrophe: the search
// goes from apostrophe to apostrophe, and counts the quotes between.
std::size_t CodeEnd(std::string_view comment) {
  bool quoted = false;
  for (std::size_t from = 0;;) {
    const std::size_t apostrophe = comment.find('\'', from);
    if (apostrophe == std::string_view::npos) return comment.size();
    const auto quotes = std::count(comment.begin() + static_cast<std::ptrdiff_t>(from),
                                   comment.begin() + static_cast<std::ptrdiff_t>(apostrophe), '"');
    quoted = quoted != (quotes % 2 == 1);
    const bool in_word = apostrophe > 0 && apostrophe + 1 < comment.size() &&
                         IsLetter(comment[apostrophe - 1]) && IsLetter(comment[apostrophe + 1]);
    if (!quoted && !in_word) return apostrophe;
    from = apostrophe + 1;
  }
}

// A name from at, with the fields after "." and a type suffix; returns its
// end. Sets letters_only when it is a run of letters alone.
std::size_t NameEnd(std::string_view code, std::size_t at, bool& letters_only) {
  letters_only = true;
  std::size_t i = at;
  for (; i < code.size(); ++i) {
    const bool field = code[i] == '.' && i + 1 < code.size() && IsLetter(code[i + 1]);
    if (!IsNameByte(code[i]) && !field) break;
    letters_only = letters_only && IsLetter(code[i]);
  }
  if (i < code.size() && IsSuffixAt(code, i)) {
    letters_only = false;
    ++i;
  }
  return i;
}

bool IsKeyword(std::string_view word, const KeywordSet& keywords, Text& lowered) {
  lowered.clear();
  for (const char byte : word) lowered += static_cast<char>(byte | 0x20);
  return keywords.contains(lowered);
}

// Whether two plain words stand side by side outside the literals.
bool HasPlainPair(std::string_view code, const KeywordSet& keywords) {
  Text lowered;
  bool plain_before = false;
  bool quoted = false;
  for (std::size_t i = 0; i < code.size();) {
    if (code[i] == '"') quoted = !quoted;
    if (quoted || !IsLetter(code[i])) {
      if (!IsBlank(code[i])) plain_before = false;
      ++i;
      continue;
    }
    bool letters_only;
    const std::size_t end = NameEnd(code, i, letters_only);
    const bool plain = letters_only && !IsKeyword(code.substr(i, end - i), keywords, lowered);
    if (plain && plain_before) return true;
    plain_before = plain;
    i = end;
  }
  return false;
}

// = ( " or a type suffix anywhere, or ":" with more after it.
bool HasCodePunctuation(std::string_view code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char byte = code[i];
    if (byte == '=' || byte == '(' || byte == '"') return true;
    if (i > 0 && IsNameByte(code[i - 1]) && IsSuffixAt(code, i)) return true;
    if (byte == ':' && code.find_first_not_of(" \t", i + 1) != std::string_view::npos) return true;
  }
  return false;
}

// Whether code starts as an assignment, a call or a keyword statement.
bool StartsAsStatement(std::string_view code, const KeywordSet& keywords) {
  const std::size_t start = code.find_first_not_of(" \t");
  if (start == std::string_view::npos || !IsLetter(code[start])) return false;
  bool letters_only;
  const std::size_t end = NameEnd(code, start, letters_only);
  if (end < code.size() && code[end] == '(') return true;
  const std::size_t next = code.find_first_not_of(" \t", end);
  if (next != std::string_view::npos && code[next] == '=' && code.substr(next, 2) != "==") return true;
  Text lowered;
  return letters_only && IsKeyword(code.substr(start, end - start), keywords, lowered) &&
         HasCodePunctuation(code.substr(end));
}

}  // namespace

KeywordSet MakeKeywordSet() {
  KeywordSet keywords;
  for (std::string_view list = kBasicKeywords; !list.empty();) {
    const std::size_t blank = list.find(' ');
    keywords.emplace(list.substr(0, blank));
    if (blank == std::string_view::npos) break;
    list.remove_prefix(blank + 1);
  }
  return keywords;
}

std::size_t CommentedCodeLength(std::string_view comment, const KeywordSet& keywords) {
  // A line commented out twice (''x = 1) has its own apostrophes first.
  const std::size_t start = std::min(comment.find_first_not_of('\''), comment.size());
  const std::size_t end = start + CodeEnd(comment.substr(start));
  const std::string_view code = comment.substr(start, end - start);
  if (!StartsAsStatement(code, keywords) || HasPlainPair(code, keywords)) return 0;
  return end;
}

}  // namespace quorvane
