#include "check/credits.h"

namespace quorvane {

namespace {

constexpr std::size_t kFewestNameWords = 2;
constexpr std::size_t kMostNameWords = 3;

bool IsLetter(char byte) { return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'); }
bool IsCapital(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsSmall(char byte) { return byte >= 'a' && byte <= 'z'; }
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// The end of the run of letters from at.
std::size_t LettersEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsLetter(text[at])) ++at;
  return at;
}

// Whether the word is capitalised: a capital, then small letters with
// perhaps more capitals among them (McArdle), and a small one at least.
bool IsCapitalised(std::string_view word) {
  if (word.size() < 2 || !IsCapital(word[0])) return false;
  for (const char byte : word.substr(1)) {
    if (IsSmall(byte)) return true;
  }
  return false;
}

bool HasSmallLetter(std::string_view text) {
  for (const char byte : text) {
    if (IsSmall(byte)) return true;
  }
  return false;
}

// The end of the name after "by" that ends at by_end, or 0 when none
// stands there.
std::size_t NameEnd(std::string_view text, std::size_t by_end) {
  std::size_t at = by_end;
  std::size_t words = 0;
  std::size_t end = 0;
  while (words < kMostNameWords) {
    std::size_t start = at;
    while (start < text.size() && IsBlank(text[start])) ++start;
    if (start == at || start >= text.size()) break;
    const std::size_t word_end = LettersEnd(text, start);
    if (!IsCapitalised(text.substr(start, word_end - start))) break;
    ++words;
    end = at = word_end;
  }
  if (words < kFewestNameWords) return 0;
  // The text's end or punctuation after it, perhaps behind blanks.
  std::size_t after = end;
  while (after < text.size() && IsBlank(text[after])) ++after;
  if (after < text.size() && (IsLetter(text[after]) || (after == end && text[after] == '\'')))
    return 0;
  return end;
}

}  // namespace

void FindCreditedNames(std::string_view text,
                       std::vector<std::pair<std::size_t, std::size_t>>& names) {
  names.clear();
  // Asked of every text: one pass for "by" in any case, most texts have none.
  bool small_letters = false;
  for (std::size_t at = 1; at < text.size(); ++at) {
    if ((text[at] | 0x20) != 'y' || (text[at - 1] | 0x20) != 'b') continue;
    if ((at > 1 && IsLetter(text[at - 2])) || (at + 1 < text.size() && IsLetter(text[at + 1])))
      continue;
    if (!small_letters && !(small_letters = HasSmallLetter(text))) return;
    if (const std::size_t end = NameEnd(text, at + 1); end != 0) names.emplace_back(at + 1, end);
  }
}

}  // namespace quorvane
