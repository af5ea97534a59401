// Words the check accepts whatever the dictionary says: those of the word
// lists and of a source's own directives. They are held here rather than
// handed to Hunspell, which matches an added word by its own case rules
// (a list's "Hud" does not pass where the dictionary holds "HUD").
//
// A project word file is read unasked and may be large, so the words are
// held compactly: one buffer holds a list's bytes as read and the forms
// made of its words, and an open-addressing table of 8-byte places in it
// finds them, so that a list costs a few times its size and is read in
// time linear in it.
#ifndef QUORVANE_CHECK_ACCEPTED_WORDS_H_
#define QUORVANE_CHECK_ACCEPTED_WORDS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/charset.h"
#include "text/text.h"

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
  // Adds every word of a word list (check/word_list.h), whose bytes it
  // keeps. False, and nothing added, when they are not UTF-8.
  bool AddList(Text bytes, const LetterClass& letters);
  void Remove(const std::vector<Text>& forms);
  bool Holds(std::string_view word) const;
  bool empty() const { return Count_ == 0 && !HoldsEmpty_; }
  void clear();

 private:
  // A form: where it stands in Bytes_; Length 0 marks a free place.
  struct Slot {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
  };

  std::string_view FormAt(const Slot& slot) const {
    return std::string_view(Bytes_).substr(slot.Offset, slot.Length);
  }
  std::size_t HomeOf(std::string_view form) const;
  // The place that holds form, or the free place where it would go.
  std::size_t Find(std::string_view form) const;
  // Adds the form at Bytes_[offset], length bytes, unless held; true when added.
  bool Insert(std::size_t offset, std::size_t length);
  // Puts a form of a list in the table, which has room for it, unless held.
  void Place(const Slot& form);
  // Adds form, copied to the end of Bytes_, unless held; true when added.
  bool AddForm(std::string_view form);
  void Grow(std::size_t forms);
  void AddForms(std::size_t offset, std::size_t length, const LetterClass& letters);

  Text Bytes_;               // the lists' bytes and the words' forms
  std::vector<Slot> Slots_;  // the table
  std::size_t Count_ = 0;    // of forms in it
  bool HoldsEmpty_ = false;  // the empty word, which no place can mark
  Text Scratch_;             // room for one form
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_ACCEPTED_WORDS_H_
