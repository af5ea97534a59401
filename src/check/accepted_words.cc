#include "check/accepted_words.h"

#include <optional>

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

// Whether a letter is a capital: an ASCII one, or one beyond ASCII that
// UpperLetter leaves as it is (a letter without case counts as one too, so
// that a word holding it is taken as written).
bool IsCapital(const LetterClass& letters, char32_t code) {
  return (code >= 'A' && code <= 'Z') ||
         (IsLetterBeyondAscii(letters, code) && UpperLetter(letters, code) == code);
}

// The word with its first letter a capital, when it is all small letters
// ("phaser" gives "Phaser"); nothing for any other word.
std::optional<Text> Capitalised(std::string_view word, const LetterClass& letters) {
  char32_t first = 0;
  std::size_t first_length = 0;
  for (std::size_t at = 0; at < word.size();) {
    char32_t code;
    const std::size_t length = Utf8Length(word, at, code);
    if (length == 0 || IsCapital(letters, code)) return std::nullopt;
    if (at == 0) {
      first = code;
      first_length = length;
    }
    at += length;
  }
  if (first_length == 0 || UpperLetter(letters, first) == first) return std::nullopt;
  Text capitalised;
  AppendUtf8(UpperLetter(letters, first), capitalised);
  capitalised += word.substr(first_length);
  return capitalised;
}

}  // namespace

void AcceptedWords::Add(std::string_view word, const LetterClass& letters) {
  Words_.emplace(word);
  Words_.insert(Capitals(word, letters));
  if (auto capitalised = Capitalised(word, letters)) Words_.insert(std::move(*capitalised));
}

void AcceptedWords::Add(std::string_view word, const LetterClass& letters,
                        std::vector<Text>& added) {
  std::vector<Text> forms = {Text(word), Capitals(word, letters)};
  if (auto capitalised = Capitalised(word, letters)) forms.push_back(std::move(*capitalised));
  for (Text& form : forms) {
    if (Words_.insert(form).second) added.push_back(std::move(form));
  }
}

void AcceptedWords::Remove(const std::vector<Text>& forms) {
  for (const Text& form : forms) Words_.erase(form);
}

// Most sets are empty: they cost no hash then.
bool AcceptedWords::Holds(std::string_view word) const {
  return !Words_.empty() && Words_.find(word) != Words_.end();
}

}  // namespace quorvane
