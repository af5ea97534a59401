// Hunspell, asked once a run about each distinct word, in one dictionary
// or several: a word is known when any of them knows it.
//
// Words come and go in UTF-8; a dictionary in another character set gets
// them in its own. A word that cannot be written in that set is not in it.
#ifndef QUORVANE_CHECK_SPELLER_H_
#define QUORVANE_CHECK_SPELLER_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "check/dictionary.h"
#include "check/word_shapes.h"
#include "text/text.h"
#include "text/text_hash.h"
#include "text/word_answers.h"

class Hunspell;

namespace quorvane {

class Suggester;
struct SuggestionDictionary;

// Whether the program (its code or its other texts) uses a word, given
// in lower case.
using OwnWords = std::function<bool(std::string_view)>;

inline constexpr std::size_t kMostSuggestions = 3;
// Kept of each word: the fix at a terminal offers this many.
inline constexpr std::size_t kMostKeptSuggestions = 9;
// Dictionaries one speller holds at most: KnownBy answers in their bits.
inline constexpr std::size_t kMostDictionaries = 32;

class Speller {
 public:
  explicit Speller(const DictionaryFiles& files);
  ~Speller();
  Speller(const Speller&) = delete;
  Speller& operator=(const Speller&) = delete;

  // Adds another dictionary, asked after those before it; a speller holds
  // at most kMostDictionaries.
  void Add(const DictionaryFiles& files);

  std::size_t Dictionaries() const { return Parts_.size(); }
  const DictionaryFiles& Files(std::size_t dictionary) const { return Parts_[dictionary].Files; }

  bool Knows(std::string_view word);

  // Which dictionaries know word, bit i for the i-th, asked of each: for
  // telling which language a text is in. Not kept.
  std::uint32_t KnownBy(std::string_view word);

  // Knows without keeping the answer: for the many words made up to test
  // one, which are asked about once, and most of which the shapes of the
  // dictionaries' words rule out, in lower case ("Xyzzy" as "xyzzy").
  bool KnowsOnce(std::string_view word);

  // False when the shapes of every dictionary's words rule out word, of
  // the letters a to z alone, without Hunspell: none knows it then. The
  // shapes are read on the first call.
  bool MayKnow(std::string_view word);

  // At most most (up to kMostKeptSuggestions) suggestions, best first,
  // each a word some dictionary knows (or two such words): the tool's own,
  // ranked with the words the program uses (own may be empty), made ready
  // on the first call; or, for a word of other letters than ASCII or where
  // the tool cannot make a dictionary's words, Hunspell's, those of the
  // first dictionary, then of the next.
  std::vector<Text> Suggest(std::string_view word, std::size_t most = kMostSuggestions,
                            const OwnWords& own = {});

  // Starts making what Suggest needs in a thread of its own, while the
  // check goes on, so that it is ready, or nearly, when the first finding
  // asks for suggestions; a speller destroyed before stops it.
  void PrepareSuggestions();

 private:
  // Hunspell reads a dictionary when a word its shapes do not answer is
  // first asked of it (some 35 ms for en_US, 80 for en_GB, and 7 MiB), and
  // a dictionary after the first only for words the ones before it do not
  // know: a run whose words are all plain words of en_US, or no words,
  // does without them. The shapes are read first.
  struct Part {
    explicit Part(const DictionaryFiles& files);
    Part(Part&&) noexcept;
    ~Part();
    Hunspell& Spell();  // read on the first call
    const Text& Encoding();
    DictionaryFiles Files;
    std::unique_ptr<Hunspell> Read;
    std::optional<WordShapes> Shapes;
    Text Charset;  // the dictionary's character set once read; empty for UTF-8
  };

  bool MayKnowIn(Part& part, std::string_view word);
  // Reads the shapes of part if they were not yet.
  bool MayKnowInAnyCase(Part& part, std::string_view word);
  // Whether part knows word: through its shapes, or else Hunspell.
  bool KnowsIn(Part& part, std::string_view word);
  static bool SpellIn(Part& part, std::string_view word);
  static bool ToDictionary(Part& part, std::string_view word, Text& coded);
  const std::vector<Text>& HunspellSuggestions(std::string_view word);
  // Whether each word of words, parted by blanks, is known to a
  // dictionary, without keeping the answer among those of the check.
  bool KnowsEvery(std::string_view words);
  Suggester& Engine();
  std::vector<DictionaryFiles> AllFiles() const;
  void StopMaking();

  std::vector<Part> Parts_;
  Text Lowered_;  // the word MayKnowInAnyCase asks about
  WordAnswers Known_;
  std::unordered_map<Text, std::vector<Text>, TextHash, std::equal_to<>> Suggested_;
  std::unique_ptr<Suggester> Engine_;
  // The engine being made by PrepareSuggestions' thread, Engine_ once it
  // has been joined.
  std::thread Making_;
  std::unique_ptr<Suggester> Made_;
  std::atomic<bool> StopMaking_ = false;
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> Verified_;  // candidates asked about
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SPELLER_H_
