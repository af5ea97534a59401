// What a word of a Hunspell dictionary can look like, read from the
// dictionary's own files: one of the prefixes its .aff adds, or none, then
// a word of its .dic with one of the suffixes the .aff adds in place of
// the letters that suffix takes off, or with none. A string of the letters
// a to z alone that has no such shape is no word of the dictionary, and
// Hunspell, which tries its compound rules on every word it does not know,
// need not be asked.
//
// Where the .aff lets Hunspell make a word of letters in some other way
// (compounds of words of letters, an affix on an affix, a prefix that takes
// letters off, letters it ignores or turns into others, a break between
// letters), or a file cannot be read whole, every string may be a word.
#ifndef QUORVANE_CHECK_WORD_SHAPES_H_
#define QUORVANE_CHECK_WORD_SHAPES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check/dictionary.h"
#include "text/text.h"

namespace quorvane {

// A suffix the .aff adds to a word, in place of the letters it strips.
struct SuffixRule {
  Text Strip;
  Text Add;
  auto operator<=>(const SuffixRule&) const = default;
};

class WordShapes {
 public:
  explicit WordShapes(const DictionaryFiles& files);

  // Whether word may be a word of the dictionary: false only when it is
  // of the letters a to z alone and cannot be one.
  bool MayBeAWord(std::string_view word) const;

  // Whether Hunspell surely knows word, of ASCII letters in lower case,
  // with a capital first or in capitals: a word of the .dic as written, in
  // lower case, that no flag keeps from standing alone or from capitals.
  // False when the files do not tell, and Hunspell must be asked.
  bool IsSurelyAWord(std::string_view word) const;

 private:
  bool ReadWords(const Text& path, std::string_view compound_flags, std::string_view kept);
  bool HoldsWord(std::string_view word) const;
  // The same, given its hash (HashOf in word_shapes.cc).
  bool HoldsHashed(std::string_view word, std::uint64_t hash) const;
  // False when the filter rules out every word of the hash.
  bool Filters(std::uint64_t hash) const;
  bool HoldsSurely(std::string_view word) const;
  // Whether text is a word of the .dic with a suffix or none.
  bool IsAWordWithASuffix(std::string_view text) const;

  // Where the suffix rules are kept in Suffixes_: those without an add at
  // kNoAdd, those of an add of one letter at that letter, those of a longer
  // add at kTwoLetters and its last two letters, so that a word is tried
  // with the few rules that may have made it, of the hundreds some
  // dictionaries have.
  static constexpr std::size_t kNoAdd = 26;
  static constexpr std::size_t kTwoLetters = 27;
  static std::size_t EndingOf(std::string_view add, std::size_t letters);

  bool Shaped_ = false;                             // false: every string may be a word
  bool Sure_ = false;                               // false: no word is surely known
  static constexpr std::size_t kLongestSure = 100;  // far below Hunspell's longest
  mutable Text Lowered_;                            // a word IsSurelyAWord asks about
  mutable std::vector<std::uint64_t> Starts_;       // hashes of the starts of a word
  mutable Text Stem_;                               // a word with a suffix's strip put back
  Text Words_;                                      // the .dic, its words of letters in lower case
  // The words of letters alone, in a table of open addressing: where each
  // stands in Words_, and bits of its hash, so that a word asked about is
  // mostly told apart without a look at the words. Length 0: a free slot.
  // The two low bits of the tag tell the kind of entry.
  static constexpr std::uint16_t kKindBits = 3;
  static constexpr std::uint16_t kOtherEntry = 0;  // with capitals, or one Hunspell reads longer
  static constexpr std::uint16_t kSureEntry = 1;   // in lower case, alone
  static constexpr std::uint16_t kKeptEntry = 2;   // in lower case, with a flag of KeptFlags
  struct WordSlot {
    std::uint32_t Offset = 0;
    std::uint16_t Length = 0;
    std::uint16_t Tag = 0;
  };
  static constexpr std::size_t kLongestWord = 0xFFFF;
  std::vector<WordSlot> Table_;
  // Two bits set for each word of the table: a word whose bits are not
  // both set is none of them. Its 128 KiB stay in the processor's cache
  // where the table does not, and most words asked about are no words.
  std::vector<std::uint64_t> Filter_;
  // Those added of letters, by their first letter; a word may have none.
  std::array<std::vector<Text>, 26> Prefixes_;
  // By the ending of their add (EndingOf).
  std::array<std::vector<SuffixRule>, kTwoLetters + 26 * 26> Suffixes_;
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_WORD_SHAPES_H_
