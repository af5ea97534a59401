#include "check/english_letters.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "check/known_words.h"
#include "text/text.h"

namespace quorvane {

namespace {

// The consonants that start an English syllable (qu's u is a vowel here;
// a y before a vowel is a consonant and may follow any of them).
constexpr std::string_view kStarts[] = {
    "b",  "bl",  "br",  "c",    "ch",   "chl", "chr", "cl",  "cr",  "d",  "dr", "dw",  "f",
    "fl", "fr",  "g",   "gh",   "gl",   "gn",  "gr",  "h",   "j",   "k",  "kl", "kn",  "kr",
    "l",  "m",   "n",   "p",    "ph",   "phl", "phr", "pl",  "pr",  "ps", "q",  "r",   "rh",
    "s",  "sc",  "sch", "schl", "schm", "scr", "sh",  "shl", "shr", "sk", "sl", "sm",  "sn",
    "sp", "sph", "spl", "spr",  "sq",   "st",  "str", "sv",  "sw",  "t",  "th", "thr", "thw",
    "tr", "tw",  "v",   "w",    "wh",   "wr",  "x",   "z"};

// The consonants that end one.
constexpr std::string_view kEnds[] = {
    "b",   "bb", "c",   "cc",   "ch", "cht", "ck",  "ct",  "d",   "dd",  "dg",  "dge",
    "dth", "f",  "ff",  "ft",   "g",  "gg",  "gh",  "ght", "gn",  "h",   "k",   "l",
    "lch", "ld", "lf",  "lge",  "lk", "ll",  "lm",  "ln",  "lp",  "ls",  "lt",  "lth",
    "m",   "mb", "mm",  "mn",   "mp", "mph", "mpt", "ms",  "n",   "nc",  "nch", "nct",
    "nd",  "ng", "nge", "ngth", "nk", "nks", "nn",  "ns",  "nt",  "nth", "nts", "p",
    "ph",  "pp", "pt",  "r",    "rb", "rc",  "rch", "rd",  "rf",  "rg",  "rge", "rk",
    "rks", "rl", "rld", "rm",   "rn", "rp",  "rr",  "rs",  "rsh", "rst", "rt",  "rth",
    "rts", "s",  "sc",  "sch",  "sh", "sk",  "sm",  "sp",  "ss",  "st",  "sts", "t",
    "tch", "th", "ts",  "tt",   "v",  "w",   "wd",  "wk",  "wl",  "wn"};

// The vowels English joins, two or three.
constexpr std::string_view kVowelRuns[] = {
    "aa",  "ae",  "ai",  "ao",  "au",  "ay",  "ea",  "ee",  "ei",  "eo",  "eu",  "ew",  "ey",
    "ia",  "ie",  "ii",  "io",  "iu",  "oa",  "oe",  "oi",  "oo",  "ou",  "ow",  "oy",  "ua",
    "ue",  "ui",  "uo",  "uu",  "uy",  "aye", "eau", "eei", "eou", "eye", "iai", "iei", "ieu",
    "iou", "oei", "ooe", "ooi", "oue", "oye", "uai", "uea", "uee", "uia", "uie"};

bool IsVowel(char byte) {
  return byte == 'a' || byte == 'e' || byte == 'i' || byte == 'o' || byte == 'u';
}

template <std::size_t N>
bool Holds(const std::string_view (&list)[N], std::string_view run) {
  return std::find(std::begin(list), std::end(list), run) != std::end(list);
}

bool StartsASyllable(std::string_view run) {
  // A y before a vowel glides after any start (dyad, cyan).
  if (!run.empty() && run.back() == 'y') run.remove_suffix(1);
  return run.empty() || Holds(kStarts, run);
}

bool EndsASyllable(std::string_view run) {
  if (run.empty() || Holds(kEnds, run)) return true;
  // A plural's or a verb's s after any end (lengths, texts).
  return run.size() > 1 && run.back() == 's' && Holds(kEnds, run.substr(0, run.size() - 1));
}

bool JoinsTwoSyllables(std::string_view run) {
  for (std::size_t at = 0; at <= run.size(); ++at) {
    if (EndsASyllable(run.substr(0, at)) && StartsASyllable(run.substr(at))) return true;
  }
  return false;
}

}  // namespace

bool HasLettersEnglishDoesNotJoin(std::string_view word) {
  Text text;
  for (const char byte : word) {
    if (byte == '\'') continue;
    const char lower = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte);
    if (lower < 'a' || lower > 'z') return false;
    text += lower;
  }
  // A y is a vowel but before a vowel.
  const auto vowel_at = [&](std::size_t at) {
    return IsVowel(text[at]) ||
           (text[at] == 'y' && (at + 1 == text.size() || !IsVowel(text[at + 1])));
  };
  bool any_vowel = false;
  for (std::size_t at = 0; at < text.size(); ++at) any_vowel = any_vowel || vowel_at(at);
  if (!any_vowel) return false;
  for (std::size_t at = 0; at < text.size();) {
    const bool vowels = vowel_at(at);
    std::size_t end = at + 1;
    while (end < text.size() && vowel_at(end) == vowels) ++end;
    const std::string_view run = std::string_view(text).substr(at, end - at);
    if (vowels) {
      if (run.size() > 1 && !Holds(kVowelRuns, run)) return true;
    } else if (at == 0) {
      if (!StartsASyllable(run)) return true;
    } else if (end == text.size()) {
      if (!EndsASyllable(run)) return true;
    } else if (!JoinsTwoSyllables(run)) {
      return true;
    }
    at = end;
  }
  return false;
}

bool IsTwoEditsFromAWord(std::string_view word, Speller& speller) {
  Text text(word);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    text.erase(at, 1);
    const bool known = IsOneEditFromAWord(text, speller);
    text.insert(at, 1, byte);
    if (known) return true;
  }
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] == text[at + 1]) continue;
    std::swap(text[at], text[at + 1]);
    const bool known = IsOneEditFromAWord(text, speller);
    std::swap(text[at], text[at + 1]);
    if (known) return true;
  }
  return false;
}

}  // namespace quorvane
