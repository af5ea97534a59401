#include "text/word_answers.h"

#include <limits>
#include <utility>

namespace quorvane {

// FNV-1a: words are short.
std::uint64_t WordAnswers::HashOf(std::string_view word) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char byte : word) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
  return hash;
}

// Where a hash's probes start: its bits mixed (splitmix64's finish), as
// FNV-1a's low bits follow the last bytes closely and a run of slots taken
// by words that end alike would be walked by each of them.
std::size_t WordAnswers::StartOf(std::uint64_t hash, std::size_t mask) {
  hash ^= hash >> 30;
  hash *= 0xbf58476d1ce4e5b9u;
  hash ^= hash >> 27;
  hash *= 0x94d049bb133111ebu;
  hash ^= hash >> 31;
  return static_cast<std::size_t>(hash) & mask;
}

std::size_t WordAnswers::SlotOf(std::string_view word, std::uint64_t hash) const {
  const std::size_t mask = Slots_.size() - 1;
  for (std::size_t at = StartOf(hash, mask);; at = (at + 1) & mask) {
    const Slot& slot = Slots_[at];
    if (!slot.Used) return at;
    if (slot.Hash == hash && slot.Length == word.size() &&
        std::string_view(Words_).substr(slot.Offset, slot.Length) == word) {
      return at;
    }
  }
}

int WordAnswers::Find(std::string_view word) const {
  if (Count_ == 0) return -1;
  const Slot& slot = Slots_[SlotOf(word, HashOf(word))];
  return slot.Used ? static_cast<int>(slot.Answer) : -1;
}

void WordAnswers::Add(std::string_view word, bool answer) {
  if (word.size() > std::numeric_limits<std::uint32_t>::max()) return;  // asked again, then
  if (2 * (Count_ + 1) > Slots_.size()) Grow();
  const std::uint64_t hash = HashOf(word);
  Slot& slot = Slots_[SlotOf(word, hash)];
  if (slot.Used) return;
  slot = {hash, Words_.size(), static_cast<std::uint32_t>(word.size()), true, answer};
  Words_.append(word);
  ++Count_;
}

void WordAnswers::Grow() {
  std::vector<Slot> old(Slots_.empty() ? 1024 : 2 * Slots_.size());
  old.swap(Slots_);
  const std::size_t mask = Slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.Used) continue;
    std::size_t at = StartOf(slot.Hash, mask);
    while (Slots_[at].Used) at = (at + 1) & mask;
    Slots_[at] = slot;
  }
}

void WordAnswers::Clear() {
  Words_.clear();
  Slots_.clear();
  Count_ = 0;
}

}  // namespace quorvane
