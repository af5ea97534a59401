#include "check/word_shapes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "host/small_files.h"

namespace quorvane {

namespace {

bool IsLetter(char byte) { return byte >= 'a' && byte <= 'z'; }
bool IsLetters(std::string_view text) { return std::all_of(text.begin(), text.end(), IsLetter); }

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  constexpr std::string_view kBlanks = " \t\r";
  for (std::size_t start = line.find_first_not_of(kBlanks); start != line.npos;) {
    const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
    tokens.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(kBlanks, end);
  }
  return tokens;
}

// Calls take with each line of text, its end of line left off.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    take(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

// The file at path whole; false when it cannot be read whole.
bool ReadWhole(const Text& path, Text& bytes) {
  bool regular = false;
  std::uint64_t size = 0;
  if (ExamineFile(path, regular, size) != 0 || !regular || size > kLargestDictionaryFile) return false;
  return ReadFileStart(path, static_cast<std::size_t>(size), bytes) == 0 && bytes.size() == size;
}

// What an .aff says about the shapes of its words.
struct AffixRules {
  std::vector<Text> Prefixes{""};
  std::vector<SuffixRule> Suffixes{{"", ""}};  // no suffix among them
  Text CompoundFlags;           // those COMPOUNDRULE names
  bool FlagsOfOneByte = true;   // no FLAG or AF changes how flags are written
  bool Understood = true;
};

// A strip or an add as written, "0" for none.
std::string_view Affix(std::string_view written) { return written == "0" ? std::string_view() : written; }

// A line "PFX flag strip add condition" or "SFX ...".
void ReadAffix(const std::vector<std::string_view>& tokens, AffixRules& rules) {
  if (tokens.size() < 4) {
    rules.Understood = false;
    return;
  }
  const bool prefix = tokens[0] == "PFX";
  const std::string_view strip = Affix(tokens[2]);
  const std::string_view add = Affix(tokens[3]);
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
    rules.Suffixes.push_back({Text(strip), Text(add)});
  }
}

// Any directive but PFX and SFX: those that make words of letters in other
// ways leave the shapes unknown.
void ReadDirective(const std::vector<std::string_view>& tokens, AffixRules& rules) {
  const std::string_view name = tokens[0];
  const std::string_view value = tokens.size() > 1 ? tokens[1] : std::string_view();
  const auto of_letters = [](std::string_view pattern) {
    return std::all_of(pattern.begin(), pattern.end(), [](char byte) { return IsLetter(byte) || byte == '_'; });
  };
  if (name == "COMPOUNDFLAG" || name == "COMPOUNDBEGIN" || name == "COMPOUNDMIDDLE" ||
      name == "COMPOUNDEND" || name == "COMPOUNDLAST" || name == "IGNORE") {
    rules.Understood = false;
  } else if (name == "ICONV" && tokens.size() > 2 && of_letters(value)) {
    rules.Understood = false;  // it could turn the letters asked about into others
  } else if (name == "BREAK" && std::any_of(value.begin(), value.end(), IsLetter)) {
    rules.Understood = false;  // a word of two words at such a break is known
  } else if (name == "COMPOUNDRULE") {
    // The count before the rules is taken as flags too: more flags only
    // rule out more.
    for (const char byte : value) {
      if (byte != '*' && byte != '?' && byte != '(' && byte != ')') rules.CompoundFlags.push_back(byte);
    }
  } else if (name == "FLAG" || name == "AF") {
    rules.FlagsOfOneByte = false;
  }
}

bool ParseCount(std::string_view text, std::size_t& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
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

// Groups of the words by their first three letters, the letters after the
// first counted from 1 and 0 for none: a word of one or two letters has a
// group of its own.
constexpr std::size_t kNext = 27;
constexpr std::size_t kGroups = 26 * kNext * kNext;

std::size_t NextLetter(std::string_view word, std::size_t at) {
  return at < word.size() ? static_cast<std::size_t>(word[at] - 'a') + 1 : 0;
}

// The group of word, of letters alone.
std::size_t GroupOf(std::string_view word) {
  return static_cast<std::size_t>(word[0] - 'a') * kNext * kNext + NextLetter(word, 1) * kNext +
         NextLetter(word, 2);
}

}  // namespace

WordShapes::WordShapes(const DictionaryFiles& files) {
  Text aff;
  if (!ReadWhole(files.Affixes, aff)) return;
  const AffixRules rules = ReadAffixRules(aff);
  if (!rules.Understood || !ReadWords(files.Words, rules.CompoundFlags)) return;
  for (const Text& prefix : rules.Prefixes) {
    if (IsLetters(prefix)) Prefixes_.push_back(prefix);
  }
  SortUnique(Prefixes_);
  // An add of other bytes than letters ends no word of letters.
  for (const SuffixRule& rule : rules.Suffixes) {
    if (!IsLetters(rule.Add)) continue;
    Suffixes_[rule.Add.empty() ? kNoAdd : static_cast<std::size_t>(rule.Add.back() - 'a')].push_back(rule);
  }
  for (std::vector<SuffixRule>& ending : Suffixes_) {
    std::sort(ending.begin(), ending.end());
    ending.erase(std::unique(ending.begin(), ending.end()), ending.end());
  }
  Shaped_ = true;
}

// A word of letters can only be made of a word of the .dic (a line
// "word/flags", maybe more after a blank) of letters alone: those are
// kept, in lower case, grouped by their first three letters and sorted in
// each group.
bool WordShapes::ReadWords(const Text& path, std::string_view compound_flags) {
  if (!ReadWhole(path, Words_)) return false;
  bool shaped = true;
  std::vector<std::string_view> words;
  words.reserve(static_cast<std::size_t>(std::count(Words_.begin(), Words_.end(), '\n')) + 1);
  std::vector<std::uint32_t> ends(kGroups + 1, 0);
  const ByteSet compound = SetOf(compound_flags);
  ForEachLine(Words_, [&](std::string_view line) {
    char* const bytes = Words_.data() + (line.data() - Words_.data());
    std::size_t letters = 0;
    for (; letters < line.size() && IsLetter(static_cast<char>(line[letters] | 0x20)); ++letters) {
      bytes[letters] = static_cast<char>(bytes[letters] | 0x20);
    }
    const char after = letters < line.size() ? line[letters] : ' ';
    if (letters == 0 || (after != '/' && after != ' ' && after != '\t' && after != '\r')) return;
    // A word of letters in a compound rule makes compounds of letters.
    if (after == '/' && HoldsAFlag(line.substr(letters + 1), compound)) shaped = false;
    words.push_back(line.substr(0, letters));
    ++ends[GroupOf(words.back()) + 1];
  });
  for (std::size_t group = 0; group < kGroups; ++group) ends[group + 1] += ends[group];
  GroupStarts_ = ends;
  SortedWords_.resize(words.size());
  for (const std::string_view word : words) SortedWords_[ends[GroupOf(word)]++] = word;
  // A group holds its words in the order of the .dic, which is mostly
  // sorted as they are written: the words in capitals, then the others.
  for (std::size_t group = 0; group < kGroups; ++group) {
    const auto begin = SortedWords_.begin() + GroupStarts_[group];
    const auto end = SortedWords_.begin() + GroupStarts_[group + 1];
    const auto run_end = std::is_sorted_until(begin, end);
    if (run_end == end) continue;
    if (std::is_sorted(run_end, end)) {
      std::inplace_merge(begin, run_end, end);
    } else {
      std::sort(begin, end);
    }
  }
  return shaped;
}

bool WordShapes::HoldsWord(std::string_view word) const {
  if (word.empty()) return false;
  const std::size_t group = GroupOf(word);
  return std::binary_search(SortedWords_.begin() + GroupStarts_[group],
                            SortedWords_.begin() + GroupStarts_[group + 1], word);
}

bool WordShapes::IsAWordWithASuffix(std::string_view text) const {
  Text stem;
  const std::size_t last = text.empty() ? kNoAdd : static_cast<std::size_t>(text.back() - 'a');
  for (const std::size_t ending : {kNoAdd, last}) {
    for (const SuffixRule& rule : Suffixes_[ending]) {
      if (!text.ends_with(rule.Add)) continue;
      const std::string_view kept = text.substr(0, text.size() - rule.Add.size());
      if (rule.Strip.empty() ? HoldsWord(kept) : HoldsWord(stem.assign(kept).append(rule.Strip))) return true;
    }
  }
  return false;
}

bool WordShapes::MayBeAWord(std::string_view word) const {
  if (!Shaped_ || !IsLetters(word)) return true;
  for (const Text& prefix : Prefixes_) {
    if (word.starts_with(prefix) && IsAWordWithASuffix(word.substr(prefix.size()))) return true;
  }
  return false;
}

}  // namespace quorvane
