/*
 * Decides whether a word lies one edit from a word the speller knows. The word is folded to lower
 * case in one buffer, and each kind of edit in turn changes that buffer, looks it up and undoes
 * the change before the next try. The first hit ends the search. Positions start at 1, so the
 * first letter is never edited. The word as given is not looked up.
 */
#include "check/misspellings.h"

#include <utility>

#include "text/text.h"

namespace quorvane {

namespace {

constexpr std::string_view kVowels = "aeiouy";
constexpr std::size_t kLongestWord = 45;

bool IsVowel(char byte) { return kVowels.find(byte) != std::string_view::npos; }

// Whether the speller knows text, all in lower case, or capitalised.
bool Knows(Text& text, Speller& speller) {
  // A no here ends the try before either KnowsOnce lookup.
  if (!speller.MayKnow(text)) return false;
  if (speller.KnowsOnce(text)) return true;
  const char first = text[0];
  if (first < 'a' || first > 'z') return false;
  text[0] = static_cast<char>(first - 'a' + 'A');
  const bool known = speller.KnowsOnce(text);
  // Callers undo their edit on this same buffer, so the capital must not stay in it.
  text[0] = first;
  return known;
}

bool KnowsASwap(Text& text, Speller& speller) {
  for (std::size_t at = 1; at + 1 < text.size(); ++at) {
    // Swapping equal letters would give back the word itself, not an edit of it.
    if (text[at] == text[at + 1]) continue;
    std::swap(text[at], text[at + 1]);
    const bool known = Knows(text, speller);
    std::swap(text[at], text[at + 1]);
    if (known) return true;
  }
  return false;
}

// A vowel, or one of a doubled letter, left out.
bool KnowsADeletion(Text& text, Speller& speller) {
  for (std::size_t at = 1; at < text.size(); ++at) {
    const char byte = text[at];
    // In "untill" the second l follows an l, so it is dropped and "until" is looked up.
    if (!IsVowel(byte) && text[at - 1] != byte) continue;
    text.erase(at, 1);
    const bool known = Knows(text, speller);
    text.insert(at, 1, byte);
    if (known) return true;
  }
  return false;
}

// A vowel put in, or a letter doubled, after the first letter.
bool KnowsAnInsertion(Text& text, Speller& speller) {
  // The end counts as a position too, so a final letter can be added or doubled.
  for (std::size_t at = 1; at <= text.size(); ++at) {
    for (const char vowel : kVowels) {
      text.insert(at, 1, vowel);
      const bool known = Knows(text, speller);
      text.erase(at, 1);
      if (known) return true;
    }
    // For "occured" at 5 this copies the r before it, giving "occurred".
    text.insert(at, 1, text[at - 1]);
    const bool known = Knows(text, speller);
    text.erase(at, 1);
    if (known) return true;
  }
  return false;
}

bool KnowsAVowelChanged(Text& text, Speller& speller) {
  for (std::size_t at = 1; at < text.size(); ++at) {
    const char byte = text[at];
    if (!IsVowel(byte)) continue;
    for (const char vowel : kVowels) {
      // The same vowel would leave the word unedited.
      if (vowel == byte) continue;
      text[at] = vowel;
      const bool known = Knows(text, speller);
      text[at] = byte;
      if (known) return true;
    }
  }
  return false;
}

// The apostrophe put in before the last letters (dont, Youre), without the
// shapes, which hold words of letters alone.
bool KnowsAnApostrophe(Text& text, Speller& speller) {
  for (std::size_t at = 1; at < text.size(); ++at) {
    text.insert(at, 1, '\'');
    const bool known = speller.KnowsOnce(text);
    text.erase(at, 1);
    if (known) return true;
  }
  return false;
}

}  // namespace

bool IsMisspellingOfAWord(std::string_view word, Speller& speller) {
  if (word.size() < 2 || word.size() > kLongestWord) return false;
  Text text;
  for (const char byte : word) {
    const char lower = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte);
    // Digits, blanks and bytes beyond ASCII rule the word out.
    if ((lower < 'a' || lower > 'z') && lower != '\'') return false;
    text += lower;
  }
  return KnowsASwap(text, speller) || KnowsADeletion(text, speller) ||
         KnowsAnInsertion(text, speller) || KnowsAVowelChanged(text, speller) ||
         KnowsAnApostrophe(text, speller);
}

}  // namespace quorvane
