// Yes-or-no answers about words, kept for a run: the spell check asks
// about every word of every source, most of them asked before. The words
// stand one after another in one text and are found through a table of
// open addressing that keeps each one's hash, so that a word asked again
// costs a probe or two and a comparison, not a walk over the nodes of a
// map.
#ifndef QUORVANE_TEXT_WORD_ANSWERS_H_
#define QUORVANE_TEXT_WORD_ANSWERS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

class WordAnswers {
 public:
  // The answer kept for word: 1 yes, 0 no, -1 none yet.
  int Find(std::string_view word) const;
  // Keeps the answer for word, which has none yet.
  void Add(std::string_view word, bool answer);
  void Clear();
  std::size_t Size() const { return Count_; }

 private:
  struct Slot {
    std::uint64_t Hash = 0;
    std::size_t Offset = 0;  // of the word in Words_
    std::uint32_t Length = 0;
    bool Used = false;
    bool Answer = false;
  };
  static std::uint64_t HashOf(std::string_view word);
  static std::size_t StartOf(std::uint64_t hash, std::size_t mask);
  // The slot of word, or the free one where it would go.
  std::size_t SlotOf(std::string_view word, std::uint64_t hash) const;
  void Grow();

  Text Words_;
  std::vector<Slot> Slots_;  // a power of two of them, at most half in use
  std::size_t Count_ = 0;
};

}  // namespace quorvane

#endif  // QUORVANE_TEXT_WORD_ANSWERS_H_
