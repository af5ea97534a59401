/*
 * Tallies capitalised words by the number of texts that hold them, so that a later lookup can tell
 * a word shared between texts from one repeated within a single text.
 */
#include "check/repeated_names.h"

namespace quorvane {

namespace {

constexpr std::size_t kShortestName = 3;
constexpr std::size_t kFewestTexts = 2;

bool IsCapital(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsSmall(char byte) { return byte >= 'a' && byte <= 'z'; }

void CountWord(std::string_view word, RepeatedNames& names) {
  auto found = names.Words.find(word);
  if (found == names.Words.end()) {
    names.Words.emplace(Text(word), std::pair<std::size_t, std::size_t>(1, names.Texts));
    return;
  }
  auto& [texts, last] = found->second;
  // Texts already counts the text being read, so a word met again in it, as the second "Quest" of
  // one title, adds nothing.
  if (last == names.Texts) return;
  ++texts;
  last = names.Texts;
}

}  // namespace

void CountCapitalisedWords(std::string_view text, RepeatedNames& names) {
  ++names.Texts;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsCapital(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < text.size() && IsSmall(text[end])) ++end;
    if (end - at >= kShortestName) CountWord(text.substr(at, end - at), names);
    // The run may end at another capital: "FellippeHeitor" gives two words, "ZORB" four runs of
    // one letter, each too short.
    at = end;
  }
}

bool IsRepeatedName(const RepeatedNames& names, std::string_view word) {
  if (word.ends_with("'s")) word.remove_suffix(2);
  const auto found = names.Words.find(word);
  return found != names.Words.end() && found->second.first >= kFewestTexts;
}

}  // namespace quorvane
