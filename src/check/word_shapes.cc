#include "check/word_shapes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "host/small_files.h"
#include "text/fields.h"

namespace quorvane {

namespace {

bool IsLetter(char byte) { return byte >= 'a' && byte <= 'z'; }
bool IsLetters(std::string_view text) { return std::all_of(text.begin(), text.end(), IsLetter); }

// The file at path whole; false when it cannot be read whole.
bool ReadWhole(const Text& path, Text& bytes) {
  bool regular = false;
  std::uint64_t size = 0;
  if (ExamineFile(path, regular, size) != 0 || !regular || size > kLargestDictionaryFile)
    return false;
  return ReadFileStart(path, static_cast<std::size_t>(size), bytes) == 0 && bytes.size() == size;
}

// What an .aff says about the shapes of its words.
struct AffixRules {
  std::vector<Text> Prefixes{""};
  std::vector<SuffixRule> Suffixes{{"", ""}};  // no suffix among them
  Text CompoundFlags;                          // those COMPOUNDRULE names
  std::size_t CompoundRulesLeft = 0;           // of the count of rules read last
  bool FlagsOfOneByte = true;                  // no FLAG or AF changes how flags are written
  bool Understood = true;
  // The flags that keep a word of the .dic from standing alone as written
  // (ONLYINCOMPOUND, NEEDAFFIX, KEEPCASE and the like), and whether a word
  // written in lower case without them is surely known (no FORBIDDENWORD,
  // which may forbid it in another case; no language whose capitals
  // lower otherwise).
  Text KeptFlags;
  bool Sure = true;
};

// A strip or an add as written, "0" for none, in lower case as the words
// of the .dic are kept: a word is ruled out in every case at once.
Text Affix(std::string_view written) {
  if (written == "0") return {};
  Text affix(written);
  for (char& byte : affix) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte | 0x20);
  }
  return affix;
}

// A line "PFX flag strip add condition" or "SFX ...".
void ReadAffix(const std::vector<std::string_view>& tokens, AffixRules& rules) {
  if (tokens.size() < 4) {
    rules.Understood = false;
    return;
  }
  const bool prefix = tokens[0] == "PFX";
  const Text strip = Affix(tokens[2]);
  const Text add = Affix(tokens[3]);
  // Flags after the add are affixes on the affix. A strip of other bytes
  // than letters could take them off a word of the .dic that holds them
  // (one of COMPOUNDRULE, or one not kept here), and a prefix that strips
  // leaves a word made of no word of the .dic as it is written.
  if (add.find('/') != add.npos || !IsLetters(strip) || (prefix && !strip.empty())) {
    rules.Understood = false;
    return;
  }
  if (prefix) {
    rules.Prefixes.emplace_back(add);
  } else {
    rules.Suffixes.push_back({strip, add});
  }
}

bool ParseCount(std::string_view text, std::size_t& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
}

// Any directive but PFX and SFX: those that make words of letters in other
// ways leave the shapes unknown.
void ReadDirective(const std::vector<std::string_view>& tokens, AffixRules& rules) {
  const std::string_view name = tokens[0];
  const std::string_view value = tokens.size() > 1 ? tokens[1] : std::string_view();
  const auto of_letters = [](std::string_view pattern) {
    return std::all_of(pattern.begin(), pattern.end(),
                       [](char byte) { return IsLetter(byte) || byte == '_'; });
  };
  if (name == "COMPOUNDFLAG" || name == "COMPOUNDBEGIN" || name == "COMPOUNDMIDDLE" ||
      name == "COMPOUNDEND" || name == "COMPOUNDLAST" || name == "IGNORE") {
    rules.Understood = false;
  } else if (name == "ICONV" && tokens.size() > 2 && of_letters(value)) {
    rules.Understood = false;  // it could turn the letters asked about into others
  } else if (name == "BREAK" && std::any_of(value.begin(), value.end(), IsLetter)) {
    rules.Understood = false;  // a word of two words at such a break is known
  } else if (name == "COMPOUNDRULE") {
    // As Hunspell reads them: a count of rules, then that many rules. A
    // count is no flags (a flag "2" of a dictionary's words is an affix).
    std::size_t count = 0;
    if (rules.CompoundRulesLeft == 0 && ParseCount(value, count)) {
      rules.CompoundRulesLeft = count;
      return;
    }
    if (rules.CompoundRulesLeft > 0) --rules.CompoundRulesLeft;
    for (const char byte : value) {
      if (byte != '*' && byte != '?' && byte != '(' && byte != ')')
        rules.CompoundFlags.push_back(byte);
    }
  } else if (name == "FLAG" || name == "AF") {
    rules.FlagsOfOneByte = false;
  } else if (name == "ONLYINCOMPOUND" || name == "NEEDAFFIX" || name == "PSEUDOROOT" ||
             name == "KEEPCASE" || name == "WARN" || name == "SUBSTANDARD") {
    rules.KeptFlags += value;
  } else if (name == "FORBIDDENWORD" ||
             (name == "LANG" &&
              (value.starts_with("tr") || value.starts_with("az") || value.starts_with("crh")))) {
    rules.Sure = false;
  }
}

// As Hunspell reads an .aff: a PFX or SFX line gives the count of the
// rules on the lines after it.
AffixRules ReadAffixRules(std::string_view aff) {
  AffixRules rules;
  std::size_t rules_left = 0;
  ForEachLine(aff, [&](std::string_view line) {
    const std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.empty() || tokens[0].starts_with('#')) return;
    if (tokens[0] != "PFX" && tokens[0] != "SFX") {
      ReadDirective(tokens, rules);
    } else if (rules_left > 0) {
      --rules_left;
      ReadAffix(tokens, rules);
    } else if (tokens.size() < 4 || !ParseCount(tokens[3], rules_left)) {
      rules.Understood = false;
    }
  });
  // Compound rules with flags of other forms are not read here.
  if (!rules.CompoundFlags.empty() && !rules.FlagsOfOneByte) rules.Understood = false;
  return rules;
}

void SortUnique(std::vector<Text>& texts) {
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

// Bytes, each looked up at once.
using ByteSet = std::array<bool, 256>;

ByteSet SetOf(std::string_view bytes) {
  ByteSet set{};
  for (const char byte : bytes) set[static_cast<unsigned char>(byte)] = true;
  return set;
}

// Whether the flags that start text, those of a line of the .dic up to a
// blank, hold one of wanted.
bool HoldsAFlag(std::string_view text, const ByteSet& wanted) {
  for (const char byte : text) {
    if (byte == ' ' || byte == '\t' || byte == '\r') return false;
    if (wanted[static_cast<unsigned char>(byte)]) return true;
  }
  return false;
}

// The hash of a word of the table: that of the other tables of words
// (text/text_hash.h), a step a byte, its high bits folded into the low ones
// that place a word.
constexpr std::uint64_t kHashBasis = 14695981039346656037u;
std::uint64_t HashStep(std::uint64_t hash, char byte) {
  return (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
}
std::uint64_t Folded(std::uint64_t hash) { return hash ^ (hash >> 29); }
std::uint64_t HashOf(std::string_view word) {
  std::uint64_t hash = kHashBasis;
  for (const char byte : word) hash = HashStep(hash, byte);
  return Folded(hash);
}

// The bits of a hash a slot keeps, above those that place it.
std::uint16_t TagOf(std::uint64_t hash) { return static_cast<std::uint16_t>(hash >> 48); }

// The two bits of a hash in the filter, each from bits of its own.
constexpr std::size_t kFilterBits = std::size_t{1} << 20;
std::size_t FirstFilterBit(std::uint64_t hash) { return hash & (kFilterBits - 1); }
std::size_t SecondFilterBit(std::uint64_t hash) { return (hash >> 20) & (kFilterBits - 1); }

}  // namespace

WordShapes::WordShapes(const DictionaryFiles& files) {
  Text aff;
  if (!ReadWhole(files.Affixes, aff)) return;
  const AffixRules rules = ReadAffixRules(aff);
  if (!rules.Understood || !ReadWords(files.Words, rules.CompoundFlags, rules.KeptFlags)) return;
  Sure_ = rules.Sure && rules.FlagsOfOneByte;
  std::vector<Text> prefixes;
  for (const Text& prefix : rules.Prefixes) {
    if (IsLetters(prefix) && !prefix.empty()) prefixes.push_back(prefix);
  }
  SortUnique(prefixes);
  for (const Text& prefix : prefixes)
    Prefixes_[static_cast<std::size_t>(prefix[0] - 'a')].push_back(prefix);
  // An add of other bytes than letters ends no word of letters.
  for (const SuffixRule& rule : rules.Suffixes) {
    if (!IsLetters(rule.Add)) continue;
    Suffixes_[EndingOf(rule.Add, std::min<std::size_t>(rule.Add.size(), 2))].push_back(rule);
  }
  for (std::vector<SuffixRule>& ending : Suffixes_) {
    std::sort(ending.begin(), ending.end());
    ending.erase(std::unique(ending.begin(), ending.end()), ending.end());
  }
  Shaped_ = true;
}

// A word of letters can only be made of a word of the .dic (a line
// "word/flags", maybe more after a blank) of letters alone: those are
// kept, in lower case, in a table of open addressing at least twice their
// number, so that a word asked about is found or missed in a probe or two
// (a word written twice is kept twice, and found at the first). Each is
// marked sure when the line holds it in lower case, whole (Hunspell reads
// "foo bar" as one word), and without a flag of kept.
bool WordShapes::ReadWords(const Text& path, std::string_view compound_flags,
                           std::string_view kept) {
  if (!ReadWhole(path, Words_)) return false;
  bool shaped = true;
  const std::size_t lines =
      static_cast<std::size_t>(std::count(Words_.begin(), Words_.end(), '\n')) + 1;
  std::size_t slots = 16;
  while (slots < 2 * lines) slots *= 2;
  Table_.assign(slots, WordSlot{});
  Filter_.assign(kFilterBits / 64, 0);
  const ByteSet compound = SetOf(compound_flags);
  const ByteSet kept_flags = SetOf(kept);
  ForEachLine(Words_, [&](std::string_view line) {
    char* const bytes = Words_.data() + (line.data() - Words_.data());
    std::size_t letters = 0;
    bool lower = true;
    for (; letters < line.size() && IsLetter(static_cast<char>(line[letters] | 0x20)); ++letters) {
      lower = lower && IsLetter(bytes[letters]);
      bytes[letters] = static_cast<char>(bytes[letters] | 0x20);
    }
    const char after = letters < line.size() ? line[letters] : ' ';
    if (letters == 0 || (after != '/' && after != ' ' && after != '\t' && after != '\r')) return;
    // A word of letters in a compound rule makes compounds of letters.
    if (after == '/' && HoldsAFlag(line.substr(letters + 1), compound)) shaped = false;
    const std::string_view word = line.substr(0, letters);
    // (No word is that long; one that were would have to be found.)
    if (letters > kLongestWord) shaped = false;
    if (!shaped) return;
    const std::uint64_t hash = HashOf(word);
    std::size_t slot = hash & (slots - 1);
    while (Table_[slot].Length != 0) slot = (slot + 1) & (slots - 1);
    std::uint16_t kind = kOtherEntry;
    if (lower && (after == '/' || letters == line.size() || after == '\t')) {
      const bool flagged = after == '/' && HoldsAFlag(line.substr(letters + 1), kept_flags);
      kind = flagged ? kKeptEntry : kSureEntry;
    }
    Table_[slot] = {static_cast<std::uint32_t>(word.data() - Words_.data()),
                    static_cast<std::uint16_t>(letters),
                    static_cast<std::uint16_t>((TagOf(hash) & ~kKindBits) | kind)};
    for (const std::size_t bit : {FirstFilterBit(hash), SecondFilterBit(hash)}) {
      Filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
  });
  return shaped;
}

bool WordShapes::HoldsWord(std::string_view word) const {
  return !word.empty() && HoldsHashed(word, HashOf(word));
}

bool WordShapes::Filters(std::uint64_t hash) const {
  for (const std::size_t bit : {FirstFilterBit(hash), SecondFilterBit(hash)}) {
    if ((Filter_[bit / 64] >> (bit % 64) & 1) == 0) return false;
  }
  return true;
}

bool WordShapes::HoldsHashed(std::string_view word, std::uint64_t hash) const {
  if (!Filters(hash)) return false;
  const std::uint16_t tag = TagOf(hash) & ~kKindBits;
  const std::size_t mask = Table_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const WordSlot& slot = Table_[at];
    if (slot.Length == 0) return false;
    if ((slot.Tag & ~kKindBits) == tag && slot.Length == word.size() &&
        Words_.compare(slot.Offset, slot.Length, word) == 0) {
      return true;
    }
  }
}

// Every entry of the word is looked at: one with a flag that keeps it from
// standing alone may come first in Hunspell's table.
bool WordShapes::HoldsSurely(std::string_view word) const {
  if (word.empty() || Table_.empty()) return false;
  const std::uint64_t hash = HashOf(word);
  const std::uint16_t tag = TagOf(hash) & ~kKindBits;
  const std::size_t mask = Table_.size() - 1;
  bool sure = false;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const WordSlot& slot = Table_[at];
    if (slot.Length == 0) return sure;
    if ((slot.Tag & ~kKindBits) == tag && slot.Length == word.size() &&
        Words_.compare(slot.Offset, slot.Length, word) == 0) {
      const std::uint16_t kind = slot.Tag & kKindBits;
      if (kind == kKeptEntry) return false;
      sure = sure || kind == kSureEntry;
    }
  }
}

// Hunspell knows a word in lower case that the .dic holds so, and the same
// word with a capital first or in capitals, unless a flag keeps its case
// (which HoldsSurely leaves out).
bool WordShapes::IsSurelyAWord(std::string_view word) const {
  if (!Shaped_ || !Sure_ || word.empty() || word.size() > kLongestSure) return false;
  bool lower = true;  // every letter after the first
  bool upper = true;
  for (std::size_t at = 0; at < word.size(); ++at) {
    const char byte = word[at];
    if (!IsLetter(static_cast<char>(byte | 0x20))) return false;
    if (at > 0) lower = lower && IsLetter(byte);
    upper = upper && !IsLetter(byte);
  }
  if (!lower && !upper) return false;
  if (lower && IsLetter(word[0])) return HoldsSurely(word);
  Text& lowered = Lowered_;
  lowered.assign(word);
  for (char& byte : lowered) byte = static_cast<char>(byte | 0x20);
  return HoldsSurely(lowered);
}

// The ending of letters letters, at most 2, of add, a word of letters.
std::size_t WordShapes::EndingOf(std::string_view add, std::size_t letters) {
  if (letters == 0) return kNoAdd;
  const std::size_t last = static_cast<std::size_t>(add.back() - 'a');
  if (letters == 1) return last;
  return kTwoLetters + 26 * static_cast<std::size_t>(add[add.size() - 2] - 'a') + last;
}

// The hashes of the starts of text are made once, a step a letter on from
// the one before: each rule's stem then costs a step for each letter it
// strips back, not one for each of its letters (the guards ask about some
// hundreds of words made up for each word they test).
bool WordShapes::IsAWordWithASuffix(std::string_view text) const {
  std::vector<std::uint64_t>& starts = Starts_;
  starts.resize(text.size() + 1);
  starts[0] = kHashBasis;
  for (std::size_t at = 0; at < text.size(); ++at) starts[at + 1] = HashStep(starts[at], text[at]);
  for (std::size_t letters = 0; letters <= std::min<std::size_t>(text.size(), 2); ++letters) {
    for (const SuffixRule& rule : Suffixes_[EndingOf(text, letters)]) {
      if (!text.ends_with(rule.Add)) continue;
      const std::size_t kept = text.size() - rule.Add.size();
      if (kept + rule.Strip.size() == 0) continue;  // no word is empty
      std::uint64_t hash = starts[kept];
      for (const char byte : rule.Strip) hash = HashStep(hash, byte);
      hash = Folded(hash);
      if (!Filters(hash)) continue;
      const std::string_view stem = rule.Strip.empty()
                                        ? text.substr(0, kept)
                                        : Stem_.assign(text.substr(0, kept)) += rule.Strip;
      if (HoldsHashed(stem, hash)) return true;
    }
  }
  return false;
}

bool WordShapes::MayBeAWord(std::string_view word) const {
  if (!Shaped_ || !IsLetters(word)) return true;
  if (IsAWordWithASuffix(word)) return true;
  if (word.empty()) return false;
  for (const Text& prefix : Prefixes_[static_cast<std::size_t>(word[0] - 'a')]) {
    if (word.starts_with(prefix) && IsAWordWithASuffix(word.substr(prefix.size()))) return true;
  }
  return false;
}

}  // namespace quorvane
