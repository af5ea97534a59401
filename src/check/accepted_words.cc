#include "check/accepted_words.h"

#include "text/utf8.h"

namespace quorvane {

namespace {

// The word in capitals; a word that is not UTF-8 is left as it is.
Text Capitals(std::string_view word, const LetterClass& letters) {
  Text upper;
  for (std::size_t at = 0; at < word.size();) {
    char32_t code;
    const std::size_t length = Utf8Length(word, at, code);
    if (length == 0) return Text(word);
    AppendUtf8(UpperLetter(letters, code), upper);
    at += length;
  }
  return upper;
}

}  // namespace

void AcceptedWords::Add(std::string_view word, const LetterClass& letters) {
  Words_.emplace(word);
  Words_.insert(Capitals(word, letters));
}

// Most sets are empty: they cost no hash then.
bool AcceptedWords::Holds(std::string_view word) const {
  return !Words_.empty() && Words_.find(word) != Words_.end();
}

}  // namespace quorvane
