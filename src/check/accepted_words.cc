#include "check/accepted_words.h"

#include <algorithm>
#include <array>
#include <functional>

#include "check/word_list.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

// Sets upper to the word in capitals; a word that is not UTF-8 is left as
// it is.
void Capitals(std::string_view word, const LetterClass& letters, Text& upper) {
  upper.clear();
  for (std::size_t at = 0; at < word.size();) {
    char32_t code;
    const std::size_t length = Utf8Length(word, at, code);
    if (length == 0) {
      upper.assign(word);
      return;
    }
    AppendUtf8(UpperLetter(letters, code), upper);
    at += length;
  }
}

// Whether a letter is a capital: an ASCII one, or one beyond ASCII that
// UpperLetter leaves as it is (a letter without case counts as one too, so
// that a word holding it is taken as written).
bool IsCapital(const LetterClass& letters, char32_t code) {
  return (code >= 'A' && code <= 'Z') ||
         (IsLetterBeyondAscii(letters, code) && UpperLetter(letters, code) == code);
}

// Sets capitalised to the word with its first letter a capital, when it is
// all small letters ("phaser" gives "Phaser"); false for any other word.
bool Capitalised(std::string_view word, const LetterClass& letters, Text& capitalised) {
  char32_t first = 0;
  std::size_t first_length = 0;
  for (std::size_t at = 0; at < word.size();) {
    char32_t code;
    const std::size_t length = Utf8Length(word, at, code);
    if (length == 0 || IsCapital(letters, code)) return false;
    if (at == 0) {
      first = code;
      first_length = length;
    }
    at += length;
  }
  if (first_length == 0 || UpperLetter(letters, first) == first) return false;
  capitalised.clear();
  AppendUtf8(UpperLetter(letters, first), capitalised);
  capitalised += word.substr(first_length);
  return true;
}

}  // namespace

std::size_t AcceptedWords::HomeOf(std::string_view form) const {
  // The hash's top 32 bits scaled to the table, which is far smaller than
  // 2^32 places: no division.
  const std::uint64_t top = std::hash<std::string_view>()(form) >> 32;
  return static_cast<std::size_t>((top * Slots_.size()) >> 32);
}

std::size_t AcceptedWords::Find(std::string_view form) const {
  std::size_t at = HomeOf(form);
  while (Slots_[at].Length != 0 && FormAt(Slots_[at]) != form) {
    if (++at == Slots_.size()) at = 0;
  }
  return at;
}

void AcceptedWords::Grow(std::size_t forms) {
  // At most 5 places of 8 taken: a search stays short.
  if (!Slots_.empty() && (forms + Count_) * 8 <= Slots_.size() * 5) return;
  // Forms added one at a time double the table, so that adding n costs
  // time linear in n; a list's forms, counted first, size it as they need.
  const std::size_t needed = (forms + Count_) * 8 / 5 + 1;
  const std::size_t doubled = forms == 1 ? 2 * Slots_.size() : 0;
  std::vector<Slot> old = std::move(Slots_);
  Slots_.assign(std::max<std::size_t>({16, needed, doubled}), Slot());
  for (const Slot& slot : old) {
    if (slot.Length != 0) Slots_[Find(FormAt(slot))] = slot;
  }
}

void AcceptedWords::Place(const Slot& form) {
  Slot& slot = Slots_[Find(FormAt(form))];
  if (slot.Length != 0) return;
  slot = form;
  ++Count_;
}

bool AcceptedWords::Insert(std::size_t offset, std::size_t length) {
  if (length == 0) {
    const bool added = !HoldsEmpty_;
    HoldsEmpty_ = true;
    return added;
  }
  Grow(1);
  Slot& slot = Slots_[Find(std::string_view(Bytes_).substr(offset, length))];
  if (slot.Length != 0) return false;
  slot = {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
  ++Count_;
  return true;
}

bool AcceptedWords::AddForm(std::string_view form) {
  if (form.empty()) return Insert(0, 0);
  Grow(1);
  Slot& slot = Slots_[Find(form)];
  if (slot.Length != 0) return false;
  slot = {static_cast<std::uint32_t>(Bytes_.size()), static_cast<std::uint32_t>(form.size())};
  Bytes_ += form;
  ++Count_;
  return true;
}

// The word at Bytes_[offset] and the forms made of it: each copied to the
// end of Bytes_ only when it is not the word itself.
void AcceptedWords::AddForms(std::size_t offset, std::size_t length, const LetterClass& letters) {
  Insert(offset, length);
  const auto word = [&] { return std::string_view(Bytes_).substr(offset, length); };
  Capitals(word(), letters, Scratch_);
  if (Scratch_ != word()) AddForm(Scratch_);
  if (Capitalised(word(), letters, Scratch_)) AddForm(Scratch_);
}

void AcceptedWords::Add(std::string_view word, const LetterClass& letters) {
  const std::size_t offset = Bytes_.size();
  Bytes_ += word;
  AddForms(offset, word.size(), letters);
}

void AcceptedWords::Add(std::string_view word, const LetterClass& letters,
                        std::vector<Text>& added) {
  std::vector<Text> forms = {Text(word)};
  Capitals(word, letters, Scratch_);
  forms.push_back(Scratch_);
  if (Capitalised(word, letters, Scratch_)) forms.push_back(Scratch_);
  for (Text& form : forms) {
    if (AddForm(form)) added.push_back(std::move(form));
  }
}

bool AcceptedWords::AddList(Text bytes, const LetterClass& letters) {
  if (!IsUtf8(bytes)) return false;
  // The words stay where they are in the bytes, which are made large
  // enough first for the forms that follow them, so that they do not move.
  std::size_t forms = 0;
  std::size_t extra = 0;
  ForEachListedWord(bytes, [&](std::string_view word) {
    ++forms;
    Capitals(word, letters, Scratch_);
    if (Scratch_ != word) ++forms, extra += Scratch_.size();
    if (Capitalised(word, letters, Scratch_)) ++forms, extra += Scratch_.size();
  });
  const std::size_t base = Bytes_.size();
  if (base == 0) {
    Bytes_ = std::move(bytes);
    Bytes_.reserve(Bytes_.size() + extra);
  } else {
    Bytes_.reserve(base + bytes.size() + extra);
    Bytes_ += bytes;
  }
  Grow(forms);
  // A large table is mostly out of the cache: each form's place is fetched
  // ahead while the forms before it go in. Every form made is kept in the
  // bytes reserved for it; one held already only leaves its bytes unused.
  constexpr std::size_t kAhead = 16;
  std::array<Slot, kAhead> waiting;
  std::size_t made = 0;
  const auto put = [&](std::size_t offset, std::size_t length) {
    __builtin_prefetch(&Slots_[HomeOf(std::string_view(Bytes_).substr(offset, length))]);
    if (made >= kAhead) Place(waiting[made % kAhead]);
    waiting[made++ % kAhead] = {static_cast<std::uint32_t>(offset),
                                static_cast<std::uint32_t>(length)};
  };
  const auto put_scratch = [&] {
    const std::size_t offset = Bytes_.size();
    Bytes_ += Scratch_;
    put(offset, Scratch_.size());
  };
  const std::string_view list = std::string_view(Bytes_).substr(base);
  const char* start = list.data();
  ForEachListedWord(list, [&](std::string_view word) {
    put(base + static_cast<std::size_t>(word.data() - start), word.size());
    Capitals(word, letters, Scratch_);
    if (Scratch_ != word) put_scratch();
    if (Capitalised(word, letters, Scratch_)) put_scratch();
  });
  for (std::size_t i = made > kAhead ? made - kAhead : 0; i < made; ++i) Place(waiting[i % kAhead]);
  return true;
}

// Takes each form out, moving back the forms after it that would no longer
// be found past the place it leaves free.
void AcceptedWords::Remove(const std::vector<Text>& forms) {
  for (const Text& form : forms) {
    if (form.empty()) {
      HoldsEmpty_ = false;
      continue;
    }
    if (!Holds(form)) continue;
    std::size_t hole = Find(form);
    Slots_[hole] = Slot();
    --Count_;
    for (std::size_t at = hole + 1 == Slots_.size() ? 0 : hole + 1; Slots_[at].Length != 0;
         at = at + 1 == Slots_.size() ? 0 : at + 1) {
      const std::size_t home = HomeOf(FormAt(Slots_[at]));
      // Whether home lies cyclically in (hole, at]: the form stays.
      const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
      if (stays) continue;
      Slots_[hole] = Slots_[at];
      Slots_[at] = Slot();
      hole = at;
    }
  }
}

// Most sets are empty: they cost no hash then.
bool AcceptedWords::Holds(std::string_view word) const {
  if (word.empty()) return HoldsEmpty_;
  return Count_ != 0 && Slots_[Find(word)].Length != 0;
}

void AcceptedWords::clear() {
  Bytes_.clear();
  Slots_.clear();
  Count_ = 0;
  HoldsEmpty_ = false;
}

}  // namespace quorvane
