// Hunspell, asked once a run about each distinct word.
//
// Words come and go in UTF-8; a dictionary in another character set gets
// them in its own. A word that cannot be written in that set is not in it.
#ifndef QUORVANE_CHECK_SPELLER_H_
#define QUORVANE_CHECK_SPELLER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/dictionary.h"
#include "text/text.h"

class Hunspell;

namespace quorvane {

// Looks a text up in a map without making a Text of it first. FNV-1a:
// words are short, and every word of a run is hashed.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    std::uint64_t hash = 14695981039346656037u;
    for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    return static_cast<std::size_t>(hash);
  }
};

inline constexpr std::size_t kMostSuggestions = 3;
// Kept of each word: the fix at a terminal offers this many.
inline constexpr std::size_t kMostKeptSuggestions = 9;

class Speller {
 public:
  explicit Speller(const DictionaryFiles& files);
  ~Speller();
  Speller(const Speller&) = delete;
  Speller& operator=(const Speller&) = delete;

  // Accepts word from now on, as a personal word list does.
  void AddWord(const Text& word);

  bool Knows(std::string_view word);

  // At most most (up to kMostKeptSuggestions) of Hunspell's suggestions,
  // best first.
  std::vector<Text> Suggest(std::string_view word, std::size_t most = kMostSuggestions);

 private:
  bool ToDictionary(std::string_view word, Text& coded) const;

  std::unique_ptr<Hunspell> hunspell_;
  Text encoding_;  // the dictionary's character set; empty for UTF-8
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> known_;
  std::unordered_map<Text, std::vector<Text>, TextHash, std::equal_to<>> suggested_;
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SPELLER_H_
