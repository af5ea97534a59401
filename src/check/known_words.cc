#include "check/known_words.h"

#include <algorithm>
#include <vector>

#include "check/one_edit.h"

namespace quorvane {

namespace {

constexpr std::size_t kShortestPart = 3;  // of a compound
constexpr std::size_t kShortestStem = 3;  // of a plural
constexpr std::size_t kLongestWord = 45;  // pneumonoultramicroscopicsilicovolcanoconiosis

bool IsUpper(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsLower(char byte) { return byte >= 'a' && byte <= 'z'; }

// ALLCAPS, lower or Capitalized, in ASCII letters only.
bool IsInOneCase(std::string_view word) {
  bool upper = true;
  bool lower = true;
  for (std::size_t i = 1; i < word.size(); ++i) {
    upper = upper && IsUpper(word[i]);
    lower = lower && IsLower(word[i]);
  }
  return (IsUpper(word[0]) || IsLower(word[0])) && (upper ? IsUpper(word[0]) : lower);
}

// word with its ASCII capitals in lower case.
Text InLowerCase(std::string_view word) {
  Text text(word);
  for (char& byte : text) byte = static_cast<char>(IsUpper(byte) ? byte | 0x20 : byte);
  return text;
}

// Whether a letter from a to z put in at some place of text makes a word
// the speller knows; text is then as it was.
bool KnowsWithALetterMore(Text& text, Speller& speller) {
  for (std::size_t at = 0; at <= text.size(); ++at) {
    text.insert(at, 1, 'a');
    bool known = false;
    for (char letter = 'a'; letter <= 'z' && !known; ++letter) {
      text[at] = letter;
      known = speller.KnowsOnce(text);
    }
    text.erase(at, 1);
    if (known) return true;
  }
  return false;
}

}  // namespace

bool IsPluralInCapitals(std::string_view word, Speller& speller, const AcceptedWords& listed) {
  if (word.size() <= kShortestStem || word.back() != 's') return false;
  const std::string_view stem = word.substr(0, word.size() - 1);
  return std::all_of(stem.begin(), stem.end(), IsUpper) &&
         (speller.Knows(stem) || listed.Holds(stem));
}

void AddListedWords(std::string_view list, const LetterClass& letters, AcceptedWords& accepted) {
  while (!list.empty()) {
    const std::size_t blank = list.find(' ');
    Text word(list.substr(0, blank));
    accepted.Add(word, letters);
    word[0] = static_cast<char>(word[0] & ~0x20);
    accepted.Add(word, letters);
    if (blank == std::string_view::npos) break;
    list.remove_prefix(blank + 1);
  }
}

bool IsOneEditFromAWord(std::string_view word, Speller& speller) {
  const auto is_ascii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
  if (word.size() > kLongestWord + 1 || !std::all_of(word.begin(), word.end(), is_ascii))
    return false;
  Text text = InLowerCase(word);
  return AnyOneEdit(text, [&](const Text& edit) { return speller.KnowsOnce(edit); });
}

bool IsOneLetterShortOfAWord(std::string_view word, Speller& speller) {
  if (word.size() > kLongestWord) return false;
  Text text = InLowerCase(word);
  return KnowsWithALetterMore(text, speller);
}

bool IsTwoVowelsFromAWord(std::string_view word, Speller& speller) {
  constexpr std::string_view kVowels = "aeiouy";
  if (word.size() > kLongestWord) return false;
  Text text = InLowerCase(word);
  std::vector<std::size_t> vowels;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (kVowels.find(text[at]) != std::string_view::npos) vowels.push_back(at);
  }
  for (std::size_t i = 0; i < vowels.size(); ++i) {
    for (std::size_t j = i + 1; j < vowels.size(); ++j) {
      const char first = text[vowels[i]];
      const char second = text[vowels[j]];
      for (const char a : kVowels) {
        if (a == first) continue;
        text[vowels[i]] = a;
        for (const char b : kVowels) {
          if (b == second) continue;
          text[vowels[j]] = b;
          if (speller.KnowsOnce(text)) return true;
        }
        text[vowels[j]] = second;
      }
      text[vowels[i]] = first;
    }
  }
  return false;
}

bool IsCompound(std::string_view word, Speller& speller, const AcceptedWords& listed) {
  if (word.size() < 2 * kShortestPart || !IsInOneCase(word)) return false;
  Text lowered(word);
  for (char& byte : lowered) byte = static_cast<char>(byte | 0x20);
  const std::string_view whole = lowered;
  const auto known = [&](std::string_view part) {
    return speller.Knows(part) || listed.Holds(part);
  };
  bool parted = false;
  for (std::size_t at = kShortestPart; at + kShortestPart <= whole.size() && !parted; ++at) {
    parted = known(whole.substr(0, at)) && known(whole.substr(at));
  }
  return parted && !IsOneEditFromAWord(whole, speller) && !IsTwoVowelsFromAWord(whole, speller);
}

}  // namespace quorvane

namespace quorvane {

bool IsOneEditFromAName(std::string_view word, Speller& speller) {
  const auto is_ascii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
  if (word.size() < 2 || word.size() > kLongestWord + 1 ||
      !std::all_of(word.begin(), word.end(), is_ascii))
    return false;
  Text lowered = InLowerCase(word);
  // The shapes, which hold every word in lower case, rule out most of the
  // edits before Hunspell is asked about the name.
  const auto known = [&](const Text& edit) {
    if (edit.empty() || !speller.MayKnow(edit)) return false;
    Text name = edit;
    if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return speller.KnowsOnce(name);
  };
  return AnyOneEdit(lowered, known);
}

}  // namespace quorvane

namespace quorvane {

bool IsOneEditFromAWordInAnyCase(std::string_view word, Speller& speller) {
  const auto is_letter = [](char byte) {
    return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') || byte == '\'';
  };
  if (word.size() > kLongestWord + 1 || !std::all_of(word.begin(), word.end(), is_letter))
    return false;
  Text text = InLowerCase(word);
  // In capitals Hunspell takes a word of any case: OPENGL for OpenGL.
  Text capitals;
  const auto known = [&](const Text& edit) {
    if (edit.empty() || !speller.MayKnow(edit)) return false;
    capitals = edit;
    for (char& byte : capitals) byte = static_cast<char>(IsLower(byte) ? byte - 'a' + 'A' : byte);
    return speller.KnowsOnce(capitals);
  };
  return AnyOneEdit(text, known);
}

}  // namespace quorvane
