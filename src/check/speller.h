// Hunspell, asked once a run about each distinct word.
//
// Words come and go in UTF-8; a dictionary in another character set gets
// them in its own. A word that cannot be written in that set is not in it.
#ifndef QUORVANE_CHECK_SPELLER_H_
#define QUORVANE_CHECK_SPELLER_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/dictionary.h"
#include "check/word_shapes.h"
#include "text/text.h"
#include "text/text_hash.h"

class Hunspell;

namespace quorvane {

inline constexpr std::size_t kMostSuggestions = 3;
// Kept of each word: the fix at a terminal offers this many.
inline constexpr std::size_t kMostKeptSuggestions = 9;

class Speller {
 public:
  explicit Speller(const DictionaryFiles& files);
  ~Speller();
  Speller(const Speller&) = delete;
  Speller& operator=(const Speller&) = delete;

  bool Knows(std::string_view word);

  // Knows without keeping the answer: for the many words made up to test
  // one, which are asked about once, and most of which the shapes of the
  // dictionary's words rule out.
  bool KnowsOnce(std::string_view word);

  // False when the shapes of the dictionary's words rule out word, of the
  // letters a to z alone, without Hunspell: it then knows it neither. The
  // shapes are read on the first call.
  bool MayKnow(std::string_view word);

  // At most most (up to kMostKeptSuggestions) of Hunspell's suggestions,
  // best first.
  std::vector<Text> Suggest(std::string_view word, std::size_t most = kMostSuggestions);

 private:
  bool MayKnowInAnyCase(std::string_view word);
  bool ToDictionary(std::string_view word, Text& coded) const;

  DictionaryFiles Files_;
  std::unique_ptr<Hunspell> Hunspell_;
  std::optional<WordShapes> Shapes_;
  Text Lowered_;  // the word MayKnowInAnyCase asks about
  std::size_t Unknown_ = 0;  // words Knows found unknown
  static constexpr std::size_t kUnknownBeforeShapes = 256;
  Text Encoding_;  // the dictionary's character set; empty for UTF-8
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> Known_;
  std::unordered_map<Text, std::vector<Text>, TextHash, std::equal_to<>> Suggested_;
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SPELLER_H_
