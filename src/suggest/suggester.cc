#include "suggest/suggester.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "host/files.h"
#include "host/small_files.h"
#include "suggest/edit_cost.h"
#include "suggest/index_file.h"
#include "suggest/side_thread.h"
#include "suggest/sound_key.h"

namespace quorvane {

namespace {

// The weights of the ranking, beside the edit cost (1 a plain edit).
constexpr double kTierWeight = 0.3;    // each step of commonness
constexpr double kRankWeight = 0.03;   // each step of frequency (half a halving of the rank)
constexpr double kSoundAlike = 0.25;   // the word sounds as the typed one
constexpr double kReplacement = 0.5;   // the dictionary's REP table makes it
constexpr double kOwnWord = 0.3;       // the program uses it
constexpr double kOwnRareWord = 1.3;   // and more the rarer the word
constexpr double kCapitalised = 0.25;  // a name for a word typed in lower case
constexpr double kAcronym = 0.35;      // and more when it is all capitals (ESL, UNIX)
constexpr double kApostrophe = 0.5;    // an apostrophe not typed
constexpr double kTwoEdits = 0.8;      // a second edit, beside its cost
constexpr double kFarthest = 3.2;      // a word that sounds alike, no farther
constexpr std::size_t kMostAlike = 300;
constexpr std::size_t kKept = 40;  // the candidates kept of a word

bool IsUpper(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsLower(char byte) { return byte >= 'a' && byte <= 'z'; }
char Upper(char byte) { return IsLower(byte) ? static_cast<char>(byte - 32) : byte; }

Text Lowered(std::string_view word) {
  Text lower(word);
  for (char& byte : lower) {
    if (IsUpper(byte)) byte = static_cast<char>(byte | 0x20);
  }
  return lower;
}

// form in the case of typed.
Text InCaseOf(std::string_view typed, std::string_view form) {
  Text cased(form);
  const bool all_capitals = typed.size() > 1 && std::none_of(typed.begin(), typed.end(), IsLower);
  if (all_capitals) {
    for (char& byte : cased) byte = Upper(byte);
  } else if (!typed.empty() && IsUpper(typed[0]) && !cased.empty()) {
    cased[0] = Upper(cased[0]);
  }
  return cased;
}

bool HasCapital(std::string_view form) { return std::any_of(form.begin(), form.end(), IsUpper); }

bool AllCapitals(std::string_view form) {
  return form.size() > 1 && std::none_of(form.begin(), form.end(), IsLower);
}

// A word's frequency from its rank in a list of the most frequent
// words: 1 for the last of kRankedWords, two more for each halving of the
// rank; 0 for a word of no list.
constexpr double kRankedWords = 30000;
constexpr std::uint8_t kCommonestRank = 30;  // the frequency of the first word of a list

std::uint8_t FrequencyOfRank(std::size_t rank) {
  const double steps = 2 * std::log2(kRankedWords / static_cast<double>(rank + 1));
  return static_cast<std::uint8_t>(std::clamp(1 + steps, 1.0, 40.0));
}

// The words of a list found in the index a batch at a time (FindEach),
// each with a number of its own: take is called with the word found and
// the number.
class WordBatch {
 public:
  explicit WordBatch(const WordIndex& index) : Index_(index) {}
  template <typename Take>
  void Add(std::string_view word, std::size_t number, const Take& take) {
    Words_[Count_] = word;
    Numbers_[Count_++] = number;
    if (Count_ == kSize) Flush(take);
  }
  // Finds the words added since the last.
  template <typename Take>
  void Flush(const Take& take) {
    Index_.FindEach(std::span(Words_).first(Count_), std::span(Found_).first(Count_));
    for (std::size_t i = 0; i < Count_; ++i) {
      if (Found_[i]) take(*Found_[i], Numbers_[i]);
    }
    Count_ = 0;
  }

 private:
  static constexpr std::size_t kSize = 64;
  const WordIndex& Index_;
  std::string_view Words_[kSize];
  std::size_t Numbers_[kSize];
  std::optional<WordId> Found_[kSize];
  std::size_t Count_ = 0;
};

void ReadRankedWords(const std::vector<CommonWords>& lists, const WordIndex& index,
                     std::vector<std::uint8_t>& frequency) {
  frequency.assign(index.size(), 0);
  const auto take = [&frequency](WordId id, std::size_t rank) {
    frequency[id] = std::max(frequency[id], FrequencyOfRank(rank));
  };
  for (const CommonWords& list : lists) {
    if (list.Ranked.empty()) continue;
    bool regular = false;
    std::uint64_t size = 0;
    Text bytes;
    if (ExamineFile(list.Path, regular, size) != 0 || !regular ||
        size > (std::uint64_t{64} << 20) ||
        ReadFileStart(list.Path, static_cast<std::size_t>(size), bytes) != 0)
      continue;
    WordBatch batch(index);
    for (const Text& name : list.Ranked) {
      const Text start = "\n    \"" + name + "\": \"";
      const std::size_t at = bytes.find(start);
      if (at == Text::npos) continue;
      const std::size_t from = at + start.size();
      const std::size_t end = std::min(bytes.find_first_of("\"\n", from), bytes.size());
      std::size_t rank = 0;
      for (std::size_t word = from; word < end; ++rank) {
        const std::size_t comma = std::min(bytes.find(',', word), end);
        batch.Add(std::string_view(bytes).substr(word, comma - word), rank, take);
        word = comma + 1;
      }
    }
    batch.Flush(take);
  }
}

void ReadCommonWords(const std::vector<CommonWords>& lists, WordIndex& index) {
  for (const CommonWords& list : lists) {
    if (!list.Ranked.empty()) continue;
    bool regular = false;
    std::uint64_t size = 0;
    if (ExamineFile(list.Path, regular, size) != 0 || !regular || size > (std::uint64_t{64} << 20))
      continue;
    Text bytes;
    if (ReadFileStart(list.Path, static_cast<std::size_t>(size), bytes) != 0) continue;
    for (char& byte : bytes) {
      if (IsUpper(byte)) byte = static_cast<char>(byte | 0x20);
    }
    WordBatch batch(index);
    const auto take = [&](WordId id, std::size_t) { index.RaiseTier(id, list.Tier); };
    for (std::size_t start = 0; start < bytes.size();) {
      const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
      batch.Add(std::string_view(bytes).substr(start, end - start), 0, take);
      start = end + 1;
    }
    batch.Flush(take);
  }
}

// The hundred words most often written in English (Fry's first hundred
// instant words, a list teachers have used for decades), more common than
// any word the lists of sizes can tell: the word meant by a short typo is
// far more often "the" or "in" than "tie" or "inn".
constexpr std::string_view kMostCommonWords[] = {
    "the",   "of",   "and",   "a",     "to",    "in",     "is",   "you",  "that",  "it",
    "he",    "was",  "for",   "on",    "are",   "as",     "with", "his",  "they",  "i",
    "at",    "be",   "this",  "have",  "from",  "or",     "one",  "had",  "by",    "words",
    "but",   "not",  "what",  "all",   "were",  "we",     "when", "your", "can",   "said",
    "there", "use",  "an",    "each",  "which", "she",    "do",   "how",  "their", "if",
    "will",  "up",   "other", "about", "out",   "many",   "then", "them", "these", "so",
    "some",  "her",  "would", "make",  "like",  "him",    "into", "time", "has",   "look",
    "two",   "more", "write", "go",    "see",   "number", "no",   "way",  "could", "people",
    "my",    "than", "first", "water", "been",  "called", "who",  "oil",  "sit",   "now",
    "find",  "long", "down",  "day",   "did",   "get",    "come", "made", "may",   "part",
};
constexpr std::uint8_t kMostCommonTier = 6;

// A word the program uses tells more the rarer it is: that a program
// writes "for" says little of what a typo of it meant, that it writes
// "plier" much.
double OwnWordWeight(std::uint8_t frequency) {
  return kOwnWord + kOwnRareWord * (1 - std::min(frequency, kCommonestRank) /
                                            static_cast<double>(kCommonestRank));
}

}  // namespace

std::vector<CommonWords> DefaultCommonWords() {
  const Text folder = "/usr/share/dict/";
  return {
      {folder + "american-english-small", 4, {}},
      {folder + "american-english", 3, {}},
      {folder + "british-english", 3, {}},
      {folder + "american-english-large", 2, {}},
      {"/usr/lib/python3/dist-packages/zxcvbn/frequency_lists.py",
       0,
       {"english_wikipedia", "us_tv_and_film", "passwords", "male_names", "female_names",
        "surnames"}},
  };
}

namespace {

void AddStamp(const Text& path, Text& key) {
  FileStamp stamp;
  key += path;
  if (StampPath(path, stamp) != 0) {
    key += " -\n";
    return;
  }
  key += ' ' + std::to_string(stamp.Identity.Device) + ' ' + std::to_string(stamp.Identity.Inode) +
         ' ' + std::to_string(stamp.Size) + ' ' + std::to_string(stamp.Changed) + '\n';
}

// What the tables are made of: each file with its identity, size and last
// change, and the words and tiers the tool itself gives.
Text KeyOf(const std::vector<SuggestionDictionary>& dictionaries,
           const std::vector<CommonWords>& common) {
  Text key;
  for (const SuggestionDictionary& dictionary : dictionaries) {
    key += dictionary.Utf8 ? "dictionary utf-8\n" : "dictionary\n";
    AddStamp(dictionary.Affixes, key);
    AddStamp(dictionary.Words, key);
  }
  for (const CommonWords& list : common) {
    key += "words " + std::to_string(list.Tier);
    for (const Text& name : list.Ranked) key += ' ' + name;
    key += '\n';
    AddStamp(list.Path, key);
  }
  key += "common " + std::to_string(kMostCommonTier);
  for (const std::string_view word : kMostCommonWords) (key += ' ') += word;
  key += '\n';
  return key;
}

// The file's name tells one set of dictionaries and lists from another
// (not their stamps: a file made of older ones is replaced).
Text FileNameOf(const std::vector<SuggestionDictionary>& dictionaries,
                const std::vector<CommonWords>& common) {
  std::uint64_t hash = kBytesHashStart;
  for (const SuggestionDictionary& dictionary : dictionaries) {
    hash = HashBytes(hash, dictionary.Affixes);
    hash = HashBytes(hash, std::string_view("\0", 1));
    hash = HashBytes(hash, dictionary.Words);
    hash = HashBytes(hash, std::string_view("\0", 1));
  }
  for (const CommonWords& list : common) {
    hash = HashBytes(hash, list.Path);
    hash = HashBytes(hash, std::string_view("\0", 1));
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  Text name = "suggestions-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 15];
  return name + ".index";
}

// REP as lines of from and to, MAP as lines of a group.
Text ReplacementsText(const std::vector<std::pair<Text, Text>>& replacements) {
  Text text;
  for (const auto& [from, to] : replacements) text += from + ' ' + to + '\n';
  return text;
}

Text RelatedText(const std::vector<Text>& related) {
  Text text;
  for (const Text& group : related) text += group + '\n';
  return text;
}

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != text.npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace

Suggester::Suggester(const std::vector<SuggestionDictionary>& dictionaries,
                     const std::vector<CommonWords>& common, const SuggestionCache& cache,
                     const std::atomic<bool>* stop)
    : Cache_(cache) {
  if (dictionaries.empty()) return;
  const bool cached = !cache.Folder.empty();
  if (cached) {
    CacheKey_ = KeyOf(dictionaries, common);
    CacheName_ = FileNameOf(dictionaries, common);
    if (ReadKept(cache.Folder, CacheName_, CacheKey_)) return;
  }
  Make(dictionaries, common, stop);
  if (stop && stop->load()) Index_.reset();
  if (!cache.KeepLater) KeepMade();
}

void Suggester::KeepMade() const {
  if (Cache_.Folder.empty() || Kept_ || !Index_ || Index_->size() < Cache_.FewestWords) return;
  Keep(Cache_.Folder, CacheName_, CacheKey_);
}

void Suggester::Make(const std::vector<SuggestionDictionary>& dictionaries,
                     const std::vector<CommonWords>& common, const std::atomic<bool>* stop) {
  const auto stopped = [stop] { return stop && stop->load(); };
  // Each dictionary is read in a thread of its own, and its words taken
  // in the order of the dictionaries.
  std::vector<DictionaryWords> read(dictionaries.size());
  std::vector<char> whole(dictionaries.size(), 0);
  {
    std::vector<std::unique_ptr<SideThread>> readers;
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
      readers.push_back(std::make_unique<SideThread>([&, i] {
        const SuggestionDictionary& dictionary = dictionaries[i];
        whole[i] = !stopped() && ReadDictionaryWords(dictionary.Affixes, dictionary.Words,
                                                     dictionary.Utf8, read[i]);
      }));
    }
  }
  if (stopped() || std::find(whole.begin(), whole.end(), 0) != whole.end()) return;
  DictionaryWords made;
  for (DictionaryWords& one : read) {
    if (made.Words.empty()) {
      made.Words = std::move(one.Words);
    } else {
      made.Words += one.Words;
    }
    one.Words = Text();
    made.Replacements.insert(made.Replacements.end(), one.Replacements.begin(),
                             one.Replacements.end());
    made.Related.insert(made.Related.end(), one.Related.begin(), one.Related.end());
  }
  // The tiers and the frequencies are read beside each other: each writes
  // its own array, and both only find words in the index.
  Index_.emplace(
      made.Words,
      [&](WordIndex& index) {
        if (stopped()) return;
        SideThread tiers([&] { ReadCommonWords(common, index); });
        ReadRankedWords(common, index, Frequency_);
      },
      stop);
  if (stopped()) return;
  made.Words = Text();
  for (const std::string_view word : kMostCommonWords) {
    if (const auto id = Index_->Find(word)) Index_->RaiseTier(*id, kMostCommonTier);
  }
  Replacements_ = std::move(made.Replacements);
  Related_ = std::move(made.Related);
}

// The parts: the key, REP, MAP, the frequencies, then the index's.
bool Suggester::ReadKept(const Text& cache, const Text& name, const Text& key) {
  KeptParts kept;
  if (!ReadKeptParts(cache, name, key, kept) || kept.Parts.size() != 4 + WordIndex::kParts)
    return false;
  const std::string_view frequency = kept.Parts[3];
  std::optional<WordIndex> index = WordIndex::FromParts(
      std::span<const std::string_view>(kept.Parts).subspan(4), std::move(kept.Bytes));
  if (!index || frequency.size() != index->size()) return false;
  std::vector<std::pair<Text, Text>> replacements;
  for (const std::string_view line : LinesOf(kept.Parts[1])) {
    const std::size_t blank = line.find(' ');
    if (blank == line.npos) return false;
    replacements.emplace_back(line.substr(0, blank), line.substr(blank + 1));
  }
  for (const std::string_view line : LinesOf(kept.Parts[2])) Related_.emplace_back(line);
  Replacements_ = std::move(replacements);
  Frequency_.assign(frequency.begin(), frequency.end());
  Index_ = std::move(index);
  Kept_ = true;
  return true;
}

void Suggester::Keep(const Text& cache, const Text& name, const Text& key) const {
  const Text replacements = ReplacementsText(Replacements_);
  const Text related = RelatedText(Related_);
  std::vector<std::string_view> parts = {
      replacements, related, {reinterpret_cast<const char*>(Frequency_.data()), Frequency_.size()}};
  for (const std::string_view part : Index_->Parts()) parts.push_back(part);
  WriteKeptParts(cache, name, key, parts);
}

bool Suggester::Takes(std::string_view typed) {
  if (typed.empty() || !(IsLower(typed[0]) || IsUpper(typed[0]))) return false;
  return std::all_of(typed.begin(), typed.end(),
                     [](char b) { return IsLower(b) || IsUpper(b) || b == '\''; });
}

// The words the REP table (from for to) and the MAP table (a character
// for another of its group) make of lower.
void Suggester::AddRewritten(const Text& lower, std::vector<WordId>& ids,
                             std::vector<WordId>& rewritten) const {
  Text changed;
  for (const auto& [from, to] : Replacements_) {
    if (from.empty() || to.find('_') != to.npos) continue;
    for (std::size_t at = lower.find(from); at != lower.npos; at = lower.find(from, at + 1)) {
      changed.assign(lower, 0, at).append(to).append(lower, at + from.size());
      if (const auto id = Index_->Find(changed)) {
        ids.push_back(*id);
        rewritten.push_back(*id);
      }
    }
  }
  for (const Text& group : Related_) {
    for (std::size_t at = 0; at < lower.size(); ++at) {
      if (group.find(lower[at]) == group.npos) continue;
      for (const char other : group) {
        if (other == lower[at]) continue;
        changed = lower;
        changed[at] = other;
        if (const auto id = Index_->Find(changed)) ids.push_back(*id);
      }
    }
  }
}

const std::vector<Suggester::Scored>& Suggester::Ranked(const Text& lower) {
  const auto kept = Ranked_.find(lower);
  if (kept != Ranked_.end()) return kept->second;
  const WordIndex& index = *Index_;
  // The words within two edits and those the tables make, then those
  // that sound alike and are none of them.
  std::vector<WordId> near;
  index.Near(lower, near);
  std::vector<WordId> rewritten;
  AddRewritten(lower, near, rewritten);
  std::sort(rewritten.begin(), rewritten.end());
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  std::vector<WordId> alike;
  index.SoundsLike(lower, kMostAlike, alike);
  std::sort(alike.begin(), alike.end());
  alike.erase(std::unique(alike.begin(), alike.end()), alike.end());
  const Text sound = SoundKey(lower);
  std::vector<Scored> scored;
  // A word the dictionary writes with capitals alone (paris, monday)
  // wants its case: no edit.
  if (const auto same = index.Find(lower); same && index.Form(*same) != lower) {
    scored.push_back(
        {*same, 0, false, -kTierWeight * index.Tier(*same) - kRankWeight * Frequency_[*same]});
  }
  // A word that only sounds alike is taken no farther than kFarthest.
  const auto add = [&](WordId id, bool sounds_alike) {
    const std::string_view key = index.Key(id);
    if (key == lower) return;
    const double cost = EditCost(lower, key);
    if (sounds_alike && cost > kFarthest) return;
    const bool replaced = std::binary_search(rewritten.begin(), rewritten.end(), id);
    if (!sounds_alike && sound.size() >= 2) sounds_alike = SoundKey(key) == sound;
    double score = cost - kTierWeight * index.Tier(id) - kRankWeight * Frequency_[id];
    if (sounds_alike) score -= kSoundAlike;
    if (replaced) score -= kReplacement;
    if (HasCapital(index.Form(id))) score += kCapitalised;
    if (AllCapitals(index.Form(id))) score += kAcronym;
    if (key.find('\'') != key.npos && lower.find('\'') == lower.npos) score += kApostrophe;
    if (EditsWithin(lower, key, 1) > 1) score += kTwoEdits;
    scored.push_back({id, 0, false, score});
  };
  for (const WordId id : near) add(id, false);
  for (const WordId id : alike) {
    if (std::binary_search(near.begin(), near.end(), id)) continue;
    // Each dropped or added letter costs kDouble at least.
    const std::size_t typed = lower.size();
    const std::size_t length = index.Key(id).size();
    if ((typed > length ? typed - length : length - typed) > 6) continue;
    add(id, true);
  }
  std::sort(scored.begin(), scored.end(),
            [](const Scored& a, const Scored& b) { return a.Score < b.Score; });
  if (scored.size() > kKept) scored.resize(kKept);
  // The splits, after every single word.
  std::vector<Scored> splits;
  for (std::size_t at = 1; at < lower.size(); ++at) {
    const std::string_view left = std::string_view(lower).substr(0, at);
    const std::string_view right = std::string_view(lower).substr(at);
    const auto short_word = [](std::string_view part) {
      return part.size() < 2 && part != "a" && part != "i";
    };
    if (short_word(left) || short_word(right)) continue;
    const auto first = index.Find(left);
    const auto second = first ? index.Find(right) : std::nullopt;
    if (!second) continue;
    splits.push_back({*first, *second, true, -double(index.Tier(*first) + index.Tier(*second))});
  }
  std::sort(splits.begin(), splits.end(),
            [](const Scored& a, const Scored& b) { return a.Score < b.Score; });
  scored.insert(scored.end(), splits.begin(), splits.end());
  return Ranked_.emplace(lower, std::move(scored)).first->second;
}

std::vector<Text> Suggester::Candidates(std::string_view typed, const OwnWords& own) {
  std::vector<Text> candidates;
  if (!Index_ || !Takes(typed)) return candidates;
  std::vector<Scored> ranked = Ranked(Lowered(typed));
  if (own) {
    for (Scored& candidate : ranked) {
      if (!candidate.Split && own(Index_->Key(candidate.Id)))
        candidate.Score -= OwnWordWeight(Frequency_[candidate.Id]);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Scored& a, const Scored& b) {
      return a.Split != b.Split ? b.Split : a.Score < b.Score;
    });
  }
  for (const Scored& candidate : ranked) {
    Text text = InCaseOf(typed, Index_->Form(candidate.Id));
    if (candidate.Split) {
      const bool capitals = typed.size() > 1 && std::none_of(typed.begin(), typed.end(), IsLower);
      text += ' ';
      text += capitals ? InCaseOf(typed, Index_->Form(candidate.Second))
                       : Text(Index_->Form(candidate.Second));
    }
    if (std::find(candidates.begin(), candidates.end(), text) == candidates.end())
      candidates.push_back(text);
  }
  return candidates;
}

}  // namespace quorvane
