// What a word of a Hunspell dictionary can look like, read from the
// dictionary's own files: one of the prefixes its .aff adds, or none, then
// the start of a word of its .dic, then one of the suffixes the .aff adds,
// or none. A string of the letters a to z alone that has no such shape is
// no word of the dictionary, and Hunspell, which tries its compound rules
// on every word it does not know, need not be asked.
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

class WordShapes {
 public:
  explicit WordShapes(const DictionaryFiles& files);

  // Whether word may be a word of the dictionary: false only when it is
  // of the letters a to z alone and cannot be one.
  bool MayBeAWord(std::string_view word) const;

 private:
  bool ReadWords(const Text& path, std::string_view compound_flags);
  // How long the longest start of text is that starts a word of the .dic.
  std::size_t LongestWordStart(std::string_view text) const;
  // Whether text ends in an added suffix of at least shortest letters.
  bool EndsInASuffix(std::string_view text, std::size_t shortest) const;

  bool Shaped_ = false;  // false: every string may be a word
  Text Words_;           // the .dic, its words' starts of letters in lower case
  std::vector<std::string_view> SortedWords_;
  std::vector<std::uint32_t> GroupStarts_;  // in SortedWords_, and the end
  std::vector<Text> Prefixes_;               // those added of letters, "" first
  std::array<std::vector<Text>, 26> Suffixes_;  // those added, by their last letter, longest first
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_WORD_SHAPES_H_
