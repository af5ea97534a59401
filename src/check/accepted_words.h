// Words the check accepts whatever the dictionary says: those of the word
// lists and of a source's own directives. They are held here rather than
// handed to Hunspell, which matches an added word by its own case rules
// (a list's "Hud" does not pass where the dictionary holds "HUD").
#ifndef QUORVANE_CHECK_ACCEPTED_WORDS_H_
#define QUORVANE_CHECK_ACCEPTED_WORDS_H_

#include <string_view>
#include <unordered_set>
#include <vector>

#include "text/charset.h"
#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

class AcceptedWords {
 public:
  // Accepts word as written and in capitals: a word in capitals is how a
  // heading or a DOS message spells any word; a word of small letters
  // alone also with a capital first, as a sentence starts it (Hunspell's
  // personal dictionaries do the same).
  void Add(std::string_view word, const LetterClass& letters);
  // The same, appending to added the forms it did not hold before, which
  // Remove takes out again.
  void Add(std::string_view word, const LetterClass& letters, std::vector<Text>& added);
  void Remove(const std::vector<Text>& forms);
  bool Holds(std::string_view word) const;
  bool empty() const { return Words_.empty(); }
  void clear() { Words_.clear(); }

 private:
  std::unordered_set<Text, TextHash, std::equal_to<>> Words_;
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_ACCEPTED_WORDS_H_
