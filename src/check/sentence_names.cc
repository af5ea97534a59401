/*
 * Tells a capitalised word inside a sentence from one that opens it, by the word's own letters and
 * the nearest character before it that is not blank.
 */
#include "check/sentence_names.h"

namespace quorvane {

namespace {

constexpr std::size_t kShortestName = 3;

bool IsCapital(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsSmall(char byte) { return byte >= 'a' && byte <= 'z'; }
bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

bool IsCapitalised(std::string_view word) {
  if (word.size() < kShortestName || !IsCapital(word[0])) return false;
  for (const char byte : word.substr(1)) {
    if (!IsSmall(byte)) return false;
  }
  return true;
}

// Whether byte, the last before a word but for blanks, leaves the word
// inside a sentence.
bool GoesOnBefore(char byte) {
  return IsCapital(byte) || IsSmall(byte) || IsDigit(byte) || byte == ',' || byte == ';' ||
         byte == '(' || byte == '&' || byte == '/';
}

}  // namespace

bool IsCapitalisedInSentence(std::string_view text, const Word& word) {
  // A word shorter than its run, as a part of "FellipeHeitor", is turned down.
  if (!IsCapitalised(word.Text) || word.Run.size() != word.Text.size()) return false;
  std::size_t at = word.Offset;
  if (at > text.size()) return false;
  while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
  // In "thanks, Dimster" at goes from 8 to 7 and the comma decides; at 0, only blanks or nothing
  // came before.
  return at > 0 && GoesOnBefore(text[at - 1]);
}

}  // namespace quorvane
