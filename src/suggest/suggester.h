// The tool's own suggestions for a misspelled word: the words of the
// dictionaries within two edits of it, those their REP and MAP tables make
// of it and those that sound as it does, ranked as people mistype (the
// weighed edit cost, the sound, how common a word is, whether the program
// uses it), and after all of them, the two words it may be split into.
//
// How common a word is comes from word lists of three sizes, each holding
// the one before (Debian's wamerican-small, wamerican and wbritish,
// wamerican-large): a word in the smallest is the most common, one in none
// of them rare. (The next size, wamerican-huge, tells rare words from rarer
// ones, which changes no ranking that matters, and would double the time
// the lists take to read.) A list that is not there gives nothing.
//
// Among the words of one size, the more frequent comes first: by its
// place in the lists of words in order of how often they are written that
// the password checker zxcvbn ships (Debian's python3-zxcvbn, the one
// ranking of English words by frequency in the archive: English
// Wikipedia, US television and film, common passwords, first names and
// surnames), a word that ranks 100th worth more than one that ranks
// 10,000th. The lists are made so that a word stands in the one where it
// ranks highest, so all of them are read.
//
// The tables made of a set of dictionaries and lists are kept in a file of
// the user's cache (suggest/index_file.h), read in place of making them
// while none of those files has changed.
#ifndef QUORVANE_SUGGEST_SUGGESTER_H_
#define QUORVANE_SUGGEST_SUGGESTER_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "suggest/dictionary_words.h"
#include "suggest/word_index.h"
#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

// A word list, one word a line, and the commonness its words have.
struct CommonWords {
  Text Path;
  std::uint8_t Tier = 0;
  // The names of the lists in order of frequency the file holds, each on
  // a line of its own, `    "NAME": "word,word,..."`; none: a plain list.
  std::vector<Text> Ranked;
};

// The lists read by default.
std::vector<CommonWords> DefaultCommonWords();

// Whether the program (its code or its other texts) uses a word, given
// in lower case.
using OwnWords = std::function<bool(std::string_view)>;

// Where the tables are kept: in the file of a folder (none when it is
// empty), when they hold at least FewestWords words (fewer are made as
// soon as read).
struct SuggestionCache {
  Text Folder;
  std::size_t FewestWords = 20000;
  // The tables made are written by KeepMade, not as soon as made: a
  // suggester made in a thread of its own leaves the file to the run's
  // thread, the one whose files an ending signal removes.
  bool KeepLater = false;
};

// A dictionary's files.
struct SuggestionDictionary {
  Text Affixes;
  Text Words;
  bool Utf8 = true;  // in UTF-8, else only its words of ASCII are taken
};

class Suggester {
 public:
  // Usable() is false when the words of a dictionary cannot be made here,
  // or when stop became true while they were made (it is looked at
  // between the steps of the making, so that a run that needs no
  // suggestion does not wait for them).
  Suggester(const std::vector<SuggestionDictionary>& dictionaries,
            const std::vector<CommonWords>& common, const SuggestionCache& cache = {},
            const std::atomic<bool>* stop = nullptr);

  // With cache.KeepLater: writes the tables made (not read) to the cache.
  void KeepMade() const;

  bool Usable() const { return Index_.has_value(); }

  // Whether typed is a word the engine ranks for: ASCII letters and
  // apostrophes, a letter first.
  static bool Takes(std::string_view typed);

  // The candidates for typed, best first, in typed's case (all capitals,
  // a capital first, or the dictionary's); own may be empty.
  std::vector<Text> Candidates(std::string_view typed, const OwnWords& own);

  std::size_t Bytes() const { return Index_ ? Index_->Bytes() : 0; }
  // Whether the tables were read from the cache rather than made.
  bool Kept() const { return Kept_; }

 private:
  struct Scored {
    WordId Id = 0;
    WordId Second = 0;  // of a split
    bool Split = false;
    double Score = 0;  // lower is better
  };
  const std::vector<Scored>& Ranked(const Text& lower);
  void AddRewritten(const Text& lower, std::vector<WordId>& ids,
                    std::vector<WordId>& rewritten) const;
  void Make(const std::vector<SuggestionDictionary>& dictionaries,
            const std::vector<CommonWords>& common, const std::atomic<bool>* stop);
  bool ReadKept(const Text& cache, const Text& name, const Text& key);
  void Keep(const Text& cache, const Text& name, const Text& key) const;

  SuggestionCache Cache_;
  Text CacheName_;
  Text CacheKey_;
  std::optional<WordIndex> Index_;
  std::vector<std::pair<Text, Text>> Replacements_;
  std::vector<Text> Related_;
  bool Kept_ = false;
  std::vector<std::uint8_t> Frequency_;  // of each word, from the ranked lists; 0 unranked
  std::unordered_map<Text, std::vector<Scored>, TextHash, std::equal_to<>> Ranked_;
};

}  // namespace quorvane

#endif  // QUORVANE_SUGGEST_SUGGESTER_H_
