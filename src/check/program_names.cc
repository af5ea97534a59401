#include "check/program_names.h"

#include <array>

#include "check/known_words.h"
#include "check/one_edit.h"

namespace quorvane {

namespace {

constexpr std::uint64_t kHashBasis = 14695981039346656037u;
constexpr std::uint64_t kHashPrime = 1099511628211u;
constexpr std::size_t kFirstSlots = 256;

constexpr bool IsLetter(char byte) { return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'); }
constexpr char Lowered(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte | 0x20) : byte;
}

// For each byte that may stand in a name (a letter, a digit or "_") the
// byte in lower case, for any other 0: one look a byte says both.
constexpr std::array<char, 256> kNameBytes = [] {
  std::array<char, 256> bytes{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (IsLetter(c) || (c >= '0' && c <= '9') || c == '_') bytes[byte] = Lowered(c);
  }
  return bytes;
}();

constexpr char NameByte(char byte) { return kNameBytes[static_cast<unsigned char>(byte)]; }

std::uint64_t HashStep(std::uint64_t hash, char lowered) {
  return (hash ^ static_cast<unsigned char>(lowered)) * kHashPrime;
}

std::uint64_t LoweredHash(std::string_view word) {
  std::uint64_t hash = kHashBasis;
  for (const char byte : word) hash = HashStep(hash, Lowered(byte));
  return hash;
}

// Whether slot holds word, whose bytes lower is given each of to lower it.
template <char (*lower)(char)>
bool HoldsLowered(const ProgramNames& names, const NameSlot& slot, std::string_view word) {
  if (slot.Length != word.size()) return false;
  const char* held = names.Bytes.data() + slot.Start;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (held[i] != lower(word[i])) return false;
  }
  return true;
}

// The slot that holds word, whose lowered bytes hash to hash, or the free
// slot where it would go. (Inlined: every name of the code is looked up.)
template <char (*lower)(char)>
[[gnu::always_inline]] inline NameSlot& FindSlot(ProgramNames& names, std::string_view word,
                                                 std::uint64_t hash) {
  const std::size_t mask = names.Slots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    NameSlot& slot = names.Slots[at];
    if (slot.Length == 0 || (slot.Hash == hash && HoldsLowered<lower>(names, slot, word)))
      return slot;
  }
}

void Grow(ProgramNames& names) {
  std::vector<NameSlot> old(names.Slots.size() * 2);
  old.swap(names.Slots);
  const std::size_t mask = names.Slots.size() - 1;
  for (const NameSlot& slot : old) {
    if (slot.Length == 0) continue;
    std::size_t at = slot.Hash & mask;
    while (names.Slots[at].Length != 0) at = (at + 1) & mask;
    names.Slots[at] = slot;
  }
}

// Adds word, whose bytes lower is given each of to lower it, and whose
// lowered bytes hash to hash.
template <char (*lower)(char)>
[[gnu::always_inline]] inline void AddHashed(std::string_view word, std::uint64_t hash,
                                             ProgramNames& names) {
  if (names.Slots.empty()) names.Slots.resize(kFirstSlots);
  NameSlot* slot = &FindSlot<lower>(names, word, hash);
  if (slot->Length != 0) return;
  if (2 * (names.Count + 1) > names.Slots.size()) {
    Grow(names);
    slot = &FindSlot<lower>(names, word, hash);
  }
  *slot = {hash, names.Bytes.size(), word.size()};
  for (const char byte : word) names.Bytes += lower(byte);
  ++names.Count;
}

void AddLowered(std::string_view word, ProgramNames& names) {
  if (!word.empty()) AddHashed<Lowered>(word, LoweredHash(word), names);
}

bool Holds(ProgramNames& names, std::string_view word) {
  return !names.Slots.empty() && FindSlot<Lowered>(names, word, LoweredHash(word)).Length != 0;
}

constexpr bool IsUpper(char byte) { return byte >= 'A' && byte <= 'Z'; }
constexpr bool IsLower(char byte) { return byte >= 'a' && byte <= 'z'; }

// Adds the parts of name, a name of code, of three letters or more: runs
// of letters between "_" and digits, cut where lower case turns to upper
// (sndMarvin) and before the last capital of a run of them that a
// lower-case letter follows (HSLAddition).
void AddNameParts(std::string_view name, ProgramNames& parts) {
  std::size_t start = 0;
  const auto add = [&](std::size_t end) {
    if (end >= start + 3) AddLowered(name.substr(start, end - start), parts);
    start = end;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char byte = name[i];
    if (!IsLetter(byte)) {
      add(i);
      start = i + 1;
      continue;
    }
    if (i == start) continue;
    const char before = name[i - 1];
    const bool camel = IsUpper(byte) && IsLower(before);
    const bool acronym_end =
        IsUpper(byte) && IsUpper(before) && i + 1 < name.size() && IsLower(name[i + 1]);
    if (camel || acronym_end) add(i);
  }
  add(name.size());
}

// Whether name is joined of parts: "_" inside it, or a change from lower
// to upper case.
bool IsJoinedName(std::string_view name) {
  for (std::size_t i = 1; i < name.size(); ++i) {
    if ((name[i] == '_' && i + 1 < name.size()) || (IsUpper(name[i]) && IsLower(name[i - 1])))
      return true;
  }
  return false;
}

}  // namespace

void ClearNames(ProgramNames& names) {
  names.Bytes.clear();
  names.Slots.clear();
  names.Count = 0;
}

void AddCodeNames(std::string_view code, ProgramNames& names, ProgramNames* parts) {
  const char* at = code.data();
  const char* const end = at + code.size();
  while (at != end) {
    if (NameByte(*at) == 0) {
      ++at;
      continue;
    }
    const char* const start = at;
    std::uint64_t hash = kHashBasis;
    for (char lowered; at != end && (lowered = NameByte(*at)) != 0; ++at)
      hash = HashStep(hash, lowered);
    // A number, or QB64's "_" before a keyword, is no name. Every byte of
    // a name is a name's, which NameByte lowers.
    const std::string_view name(start, static_cast<std::size_t>(at - start));
    if (!IsLetter(*start)) continue;
    AddHashed<NameByte>(name, hash, names);
    if (parts != nullptr && IsJoinedName(name)) AddNameParts(name, *parts);
  }
}

void AddFileNameWords(std::string_view path, WordSplitter& splitter, ProgramNames& names) {
  Text letters(path.substr(path.find_last_of("/\\") + 1));
  // Only letters, so that no digit or "_" makes a name of a run.
  for (char& byte : letters) {
    if (!IsLetter(byte) && static_cast<unsigned char>(byte) < 0x80) byte = ' ';
  }
  splitter.Breaks.clear();
  std::vector<Word> words;
  SplitWords(splitter, letters, false, words);
  for (const Word& word : words) {
    AddLowered(word.Run, names);
    AddLowered(word.Text, names);
  }
}

bool IsProgramName(ProgramNames& names, std::string_view word) {
  if (Holds(names, word)) return true;
  // A name's possessive is the name (HURKLE'S, Pooyan's).
  Text& lowered = names.Scratch;
  lowered.clear();
  for (const char byte : word) lowered += Lowered(byte);
  for (const std::string_view possessive :
       {std::string_view("'s"), std::string_view("\xE2\x80\x99s")}) {
    if (lowered.ends_with(possessive)) {
      return Holds(names, std::string_view(lowered).substr(0, lowered.size() - possessive.size()));
    }
  }
  return false;
}

bool IsOneEditFromAProgramName(ProgramNames& names, std::string_view word) {
  Text text;
  for (const char byte : word) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
    text += Lowered(byte);
  }
  return AnyOneEdit(text, [&](const Text& name) { return name.size() >= 3 && Holds(names, name); });
}

namespace {

// Whether word, in lower case, is one of BASIC's keywords.
bool IsKeyword(std::string_view word) {
  const std::string_view list = kBasicKeywords;
  for (std::size_t at = list.find(word); at != list.npos; at = list.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
  }
  return false;
}

}  // namespace

// A keyword in the code is BASIC's word, not the program's: that it
// PRINTs or takes the INT of a number says nothing of what a typo in its
// texts meant. In its texts the word is the program's.
OwnWords OwnWordsOf(ProgramWords& words) {
  return [&words](std::string_view word) {
    return (IsProgramName(words.Names, word) && !IsKeyword(word)) ||
           IsProgramName(words.TextWords, word);
  };
}

}  // namespace quorvane
