/*
 * Turns an .aff and a .dic file into a flat list of word forms by applying affix rules to the
 * dictionary's lines. The .aff must be parsed first, into a table of rules indexed by flag byte,
 * since each .dic line is then expanded by looking up its flags there. One construct the parser
 * does not handle marks the table as not understood, and the whole read then fails. Results gather
 * in a local object and reach the caller's only once nothing more can fail. A separate entry point
 * scans an .aff for its character set alone.
 */
#include "suggest/dictionary_words.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "host/small_files.h"
#include "text/fields.h"

namespace quorvane {

namespace {

// Larger than any dictionary by some times over.
constexpr std::uint64_t kLargestFile = std::uint64_t{256} << 20;

bool ReadWhole(const Text& path, Text& bytes) {
  bool regular = false;
  std::uint64_t size = 0;
  // The size limit is checked before anything is read, so an oversized file costs no memory.
  if (ExamineFile(path, regular, size) != 0 || !regular || size > kLargestFile) return false;
  // A read shorter than the examined size counts as a failure, so a truncated dictionary is not
  // taken for a whole one.
  return ReadFileStart(path, static_cast<std::size_t>(size), bytes) == 0 && bytes.size() == size;
}

// A word of the kind suggested: letters and apostrophes, a letter first;
// with utf8, a byte above ASCII is taken for a part of a letter.
bool IsSuggestable(std::string_view word, bool utf8) {
  if (word.empty()) return false;
  const auto letter = [utf8](char byte) {
    // Setting bit 0x20 folds A-Z onto a-z, and no other ASCII byte lands in that range: '@'
    // becomes '`' and '[' becomes '{', both just outside it.
    return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') ||
           (utf8 && static_cast<unsigned char>(byte) >= 0x80);
  };
  return letter(word[0]) &&
         std::all_of(word.begin(), word.end(), [&](char b) { return letter(b) || b == '\''; });
}

using ByteSet = std::bitset<256>;

// A rule of a PFX or SFX group.
struct AffixRule {
  bool Prefix = false;
  bool Cross = false;  // may go with an affix of the other kind
  Text Strip;
  Text Add;
  std::vector<ByteSet> Condition;  // byte by byte, from the word's start or to its end
};

// A condition as the .aff writes it: ".", a byte, or [bytes] and [^bytes].
std::vector<ByteSet> ReadCondition(std::string_view written) {
  std::vector<ByteSet> condition;
  for (std::size_t i = 0; i < written.size(); ++i) {
    ByteSet set;
    if (written[i] == '.') {
      set.set();
    } else if (written[i] == '[') {
      // An unclosed bracket runs to the end of the text; taking the minimum keeps npos out of the
      // loop below.
      const std::size_t end = std::min(written.find(']', i), written.size());
      std::size_t from = i + 1;
      const bool negated = from < end && written[from] == '^';
      if (negated) ++from;
      for (std::size_t j = from; j < end; ++j) set.set(static_cast<unsigned char>(written[j]));
      if (negated) set.flip();
      // Leaves i on the closing bracket, which the loop's own step passes. "[^aeiou]y" thus gives
      // two sets, one for each byte of the word it is tested on.
      i = end;
    } else {
      set.set(static_cast<unsigned char>(written[i]));
    }
    condition.push_back(set);
  }
  return condition;
}

bool MeetsCondition(const AffixRule& rule, std::string_view word) {
  const std::size_t count = rule.Condition.size();
  // Also keeps the subtraction below from wrapping around.
  if (word.size() < count) return false;
  const std::size_t from = rule.Prefix ? 0 : word.size() - count;
  for (std::size_t i = 0; i < count; ++i) {
    if (!rule.Condition[i].test(static_cast<unsigned char>(word[from + i]))) return false;
  }
  return true;
}

// The word with the rule's affix, or an empty text where it does not apply.
Text Affixed(const AffixRule& rule, std::string_view word) {
  if (!MeetsCondition(rule, word)) return {};
  if (rule.Prefix) {
    // A rule that would strip the whole word does not apply. Something of the word therefore
    // remains in each result, which is why an empty text can stand for "no".
    if (!word.starts_with(rule.Strip) || word.size() == rule.Strip.size()) return {};
    return rule.Add + Text(word.substr(rule.Strip.size()));
  }
  if (!word.ends_with(rule.Strip) || word.size() == rule.Strip.size()) return {};
  // For "pony" and the rule "y ies [^aeiou]y", the condition is tested on "ny", "y" is cut off and
  // "pon" + "ies" gives "ponies".
  return Text(word.substr(0, word.size() - rule.Strip.size())) + rule.Add;
}

// A lone "0" in the .aff stands for nothing to strip or nothing to add.
std::string_view Affix(std::string_view written) {
  return written == "0" ? std::string_view() : written;
}

struct AffixFile {
  // Prefix and suffix rules of one flag share a list, so code that walks it must check Prefix on
  // each rule.
  std::array<std::vector<AffixRule>, 256> Rules;  // by flag
  std::array<bool, 256> Cross{};                  // by flag: the group's cross product
  // Flags that keep a word of the .dic from being suggested alone.
  ByteSet NotAlone;  // NEEDAFFIX, ONLYINCOMPOUND
  ByteSet Never;     // FORBIDDENWORD, NOSUGGEST
  // Only ever cleared while reading; one construct that is not handled spoils the whole file.
  bool Understood = true;
};

// The whole text must be digits: "12" passes, "12x" and an empty text do not.
bool ParseCount(std::string_view text, std::size_t& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
}

void ReadDirective(const std::vector<std::string_view>& tokens, AffixFile& file,
                   DictionaryWords& made) {
  const std::string_view name = tokens[0];
  const std::string_view value = tokens.size() > 1 ? tokens[1] : std::string_view();
  const auto flag = [&] { return value.size() == 1 ? static_cast<unsigned char>(value[0]) : 0; };
  if (name == "COMPOUNDFLAG" || name == "COMPOUNDBEGIN" || name == "COMPOUNDMIDDLE" ||
      name == "COMPOUNDEND" || name == "COMPOUNDLAST" || name == "FLAG" || name == "AF" ||
      name == "COMPLEXPREFIXES" || name == "IGNORE") {
    file.Understood = false;
  } else if (name == "NEEDAFFIX" || name == "ONLYINCOMPOUND") {
    file.NotAlone.set(flag());
  } else if (name == "FORBIDDENWORD" || name == "NOSUGGEST") {
    file.Never.set(flag());
  } else if (name == "REP" && tokens.size() > 2) {
    // The head line of the table, such as "REP 1", has only two tokens and so is passed over.
    made.Replacements.emplace_back(tokens[1], tokens[2]);
  } else if (name == "MAP" && tokens.size() > 1 && value.find('(') == value.npos) {
    std::size_t count = 0;
    // A value that is a number is taken for the table's count: "MAP 1" adds nothing, while "MAP
    // aá" adds a group.
    if (!ParseCount(value, count)) made.Related.emplace_back(value);
  }
}

AffixFile ReadAffixFile(std::string_view aff, DictionaryWords& made) {
  AffixFile file;
  // Rule lines still expected in the current group. A head and its rules both begin with PFX or
  // SFX, so this count alone tells them apart: after "SFX S Y 2" the next two affix lines are
  // rules, and the one after them is a head again.
  std::size_t rules_left = 0;
  ForEachLine(aff, [&](std::string_view line) {
    const std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.empty() || tokens[0].starts_with('#')) return;
    const bool affix = tokens[0] == "PFX" || tokens[0] == "SFX";
    if (!affix) {
      ReadDirective(tokens, file, made);
      return;
    }
    if (tokens.size() < 4 || tokens[1].size() != 1) {
      file.Understood = false;
      return;
    }
    const auto flag = static_cast<unsigned char>(tokens[1][0]);
    if (rules_left == 0) {  // the group's head: flag, cross product, count
      if (!ParseCount(tokens[3], rules_left)) file.Understood = false;
      file.Cross[flag] = tokens[2] == "Y";
      return;
    }
    --rules_left;
    const std::string_view add = Affix(tokens[3]);
    if (add.find('/') != add.npos) {  // an affix on the affix
      file.Understood = false;
      return;
    }
    // The cross product is copied from the group's head, which must therefore have been read
    // already. A rule without a condition gets ".", which asks for a word of at least one byte.
    file.Rules[flag].push_back({tokens[0] == "PFX", file.Cross[flag], Text(Affix(tokens[2])),
                                Text(add), ReadCondition(tokens.size() > 4 ? tokens[4] : ".")});
  });
  return file;
}

// The words of a line "word/flags" of the .dic, more after a blank.
// Adds word to words, a line of its own.
void Add(std::string_view word, Text& words) {
  words += word;
  words += '\n';
}

// Appends the forms one .dic line yields: the bare word, each suffixed form followed by its
// prefixed versions, then the forms with a prefix alone. Each byte after the slash is one flag,
// and whatever follows a blank is ignored.
void AddWords(std::string_view line, const AffixFile& file, bool utf8, Text& words) {
  std::size_t end = 0;
  while (end < line.size() && line[end] != '/' && line[end] != ' ' && line[end] != '\t' &&
         line[end] != '\r')
    ++end;
  const std::string_view word = line.substr(0, end);
  std::string_view flags;
  if (end < line.size() && line[end] == '/') {
    const std::size_t stop = std::min(line.find_first_of(" \t\r", end), line.size());
    flags = line.substr(end + 1, stop - end - 1);
  }
  bool alone = true;
  for (const char flag : flags) {
    // Returning here, before anything is added, drops the affixed forms along with the bare word;
    // a NotAlone flag holds back only the bare word.
    if (file.Never.test(static_cast<unsigned char>(flag))) return;
    if (file.NotAlone.test(static_cast<unsigned char>(flag))) alone = false;
  }
  if (word.empty()) return;
  // A bare word that fails this test still goes through the rules below, as each form is tested by
  // itself.
  if (alone && IsSuggestable(word, utf8)) Add(word, words);
  for (const char suffix_flag : flags) {
    for (const AffixRule& suffix : file.Rules[static_cast<unsigned char>(suffix_flag)]) {
      if (suffix.Prefix) continue;
      const Text suffixed = Affixed(suffix, word);
      if (suffixed.empty()) continue;
      if (IsSuggestable(suffixed, utf8)) Add(suffixed, words);
      // Both sides must allow the combination. With "lock/UD", where D has no cross product,
      // "locked" and "unlock" are made but "unlocked" is not.
      if (!suffix.Cross) continue;
      for (const char prefix_flag : flags) {
        for (const AffixRule& prefix : file.Rules[static_cast<unsigned char>(prefix_flag)]) {
          if (!prefix.Prefix || !prefix.Cross) continue;
          // The prefix's condition and strip are applied to the suffixed form, not to the bare
          // word: "pony" becomes "ponies" and then "unponies".
          const Text both = Affixed(prefix, suffixed);
          if (!both.empty() && IsSuggestable(both, utf8)) Add(both, words);
        }
      }
    }
  }
  for (const char prefix_flag : flags) {
    for (const AffixRule& prefix : file.Rules[static_cast<unsigned char>(prefix_flag)]) {
      // Cross is not asked for here, since a prefix on its own combines with nothing.
      if (!prefix.Prefix) continue;
      const Text prefixed = Affixed(prefix, word);
      if (!prefixed.empty() && IsSuggestable(prefixed, utf8)) Add(prefixed, words);
    }
  }
}

}  // namespace

bool ReadDictionaryWords(const Text& affixes, const Text& words, bool utf8, DictionaryWords& made) {
  Text aff;
  Text dic;
  if (!ReadWhole(affixes, aff) || !ReadWhole(words, dic)) return false;
  // Replacements and related groups are collected before it is known whether the .aff is
  // understood, so they go into a local object; on failure made stays as it was.
  DictionaryWords read;
  const AffixFile file = ReadAffixFile(aff, read);
  if (!file.Understood) return false;
  bool first = true;
  ForEachLine(dic, [&](std::string_view line) {
    // The first line is skipped whatever it holds, so a .dic without a count would lose its first
    // word.
    if (first) {  // the count of the words
      first = false;
      return;
    }
    AddWords(line, file, utf8, read.Words);
  });
  made.Words += read.Words;
  made.Replacements.insert(made.Replacements.end(), read.Replacements.begin(),
                           read.Replacements.end());
  made.Related.insert(made.Related.end(), read.Related.begin(), read.Related.end());
  return true;
}

Text AffixCharset(const Text& affixes) {
  Text aff;
  if (!ReadWhole(affixes, aff)) return Text();
  // Left in place, the mark would keep a SET on the first line from being found at the line's
  // start.
  if (aff.starts_with("\xEF\xBB\xBF")) aff.erase(0, 3);  // a UTF-8 byte order mark
  Text charset = "ISO8859-1";
  bool found = false;
  ForEachLine(aff, [&](std::string_view line) {
    // The first usable SET line wins. This cheap test spares splitting other lines; the comparison
    // of the whole token below then rejects names such as "SETTING".
    if (found || !line.starts_with("SET")) return;
    const std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.size() < 2 || tokens[0] != "SET") return;
    charset = tokens[1];
    found = true;
  });
  return charset;
}

}  // namespace quorvane
