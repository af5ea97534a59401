#include "check/speller.h"

#include <algorithm>
#include <hunspell.hxx>
#include <system_error>

#include "host/cache_files.h"
#include "host/signal_cleanup.h"
#include "suggest/dictionary_words.h"
#include "suggest/suggester.h"
#include "text/charset.h"

namespace quorvane {

namespace {

bool IsUtf8Name(const Text& name) { return name == "UTF-8" || name == "utf-8" || name == "UTF8"; }

}  // namespace

Speller::Part::Part(const DictionaryFiles& files) : Files(files) {}

Hunspell& Speller::Part::Spell() {
  if (!Read) {
    Read = std::make_unique<Hunspell>(Files.Affixes.c_str(), Files.Words.c_str());
    const Text encoding = Read->get_dict_encoding();
    if (!IsUtf8Name(encoding)) Charset = encoding;
  }
  return *Read;
}

const Text& Speller::Part::Encoding() {
  Spell();
  return Charset;
}

Speller::Part::Part(Part&&) noexcept = default;
Speller::Part::~Part() = default;

// The first dictionary too is read when first asked, so that the making
// of the suggestions' engine starts before Hunspell reads it.
Speller::Speller(const DictionaryFiles& files) { Parts_.emplace_back(files); }

// The answers kept were those of the dictionaries before it.
void Speller::Add(const DictionaryFiles& files) {
  StopMaking();
  Parts_.emplace_back(files);
  Known_.Clear();
  Suggested_.clear();
  Engine_.reset();
  Verified_.clear();
}

Speller::~Speller() { StopMaking(); }

void Speller::StopMaking() {
  if (!Making_.joinable()) return;
  StopMaking_ = true;
  Making_.join();
  Made_.reset();
  StopMaking_ = false;
}

bool Speller::ToDictionary(Part& part, std::string_view word, Text& coded) {
  if (part.Encoding().empty()) {
    coded = word;
    return true;
  }
  return ConvertText("UTF-8", part.Encoding(), word, coded) == 0;
}

bool Speller::SpellIn(Part& part, std::string_view word) {
  Text coded;
  return ToDictionary(part, word, coded) && part.Spell().spell(coded);
}

bool Speller::MayKnowIn(Part& part, std::string_view word) {
  if (!part.Shapes) part.Shapes.emplace(part.Files);
  return part.Shapes->MayBeAWord(word);
}

bool Speller::KnowsOnce(std::string_view word) {
  return std::any_of(Parts_.begin(), Parts_.end(), [&](Part& part) { return KnowsIn(part, word); });
}

bool Speller::KnowsIn(Part& part, std::string_view word) {
  if (!MayKnowInAnyCase(part, word)) return false;
  return (part.Shapes && part.Shapes->IsSurelyAWord(word)) || SpellIn(part, word);
}

bool Speller::MayKnow(std::string_view word) {
  return std::any_of(Parts_.begin(), Parts_.end(),
                     [&](Part& part) { return MayKnowIn(part, word); });
}

// Whether Hunspell may know word, in any case, in part: a word of ASCII
// letters that no shape of a word allows in lower case it knows in no
// case, and asking Hunspell about an unknown word costs far more than a
// look at the shapes.
bool Speller::MayKnowInAnyCase(Part& part, std::string_view word) {
  bool lower = true;
  for (const char byte : word) {
    const char folded = static_cast<char>(byte | 0x20);
    if (folded < 'a' || folded > 'z') return true;
    lower = lower && byte == folded;
  }
  if (lower) return MayKnowIn(part, word);
  Lowered_.assign(word);
  for (char& byte : Lowered_) byte = static_cast<char>(byte | 0x20);
  return MayKnowIn(part, Lowered_);
}

bool Speller::Knows(std::string_view word) {
  if (const int cached = Known_.Find(word); cached >= 0) return cached == 1;
  const bool known =
      std::any_of(Parts_.begin(), Parts_.end(), [&](Part& part) { return KnowsIn(part, word); });
  Known_.Add(word, known);
  return known;
}

std::uint32_t Speller::KnownBy(std::string_view word) {
  std::uint32_t known = 0;
  for (std::size_t i = 0; i < Parts_.size(); ++i) {
    if (KnowsIn(Parts_[i], word)) known |= std::uint32_t{1} << i;
  }
  return known;
}

const std::vector<Text>& Speller::HunspellSuggestions(std::string_view word) {
  auto cached = Suggested_.find(word);
  if (cached == Suggested_.end()) {
    std::vector<Text> suggestions;
    for (Part& part : Parts_) {
      Text coded;
      if (!ToDictionary(part, word, coded)) continue;
      for (const std::string& suggestion : part.Spell().suggest(coded)) {
        if (suggestions.size() == kMostKeptSuggestions) break;
        Text utf8;
        if (part.Encoding().empty()) {
          utf8 = suggestion;
        } else if (ConvertText(part.Encoding(), "UTF-8", suggestion, utf8) != 0) {
          continue;
        }
        if (std::find(suggestions.begin(), suggestions.end(), utf8) == suggestions.end()) {
          suggestions.push_back(std::move(utf8));
        }
      }
    }
    cached = Suggested_.emplace(word, std::move(suggestions)).first;
  }
  return cached->second;
}

bool Speller::KnowsEvery(std::string_view words) {
  const auto cached = Verified_.find(words);
  if (cached != Verified_.end()) return cached->second;
  bool known = true;
  for (std::string_view rest = words; known && !rest.empty();) {
    const std::string_view word = rest.substr(0, std::min(rest.find(' '), rest.size()));
    known =
        std::any_of(Parts_.begin(), Parts_.end(), [&](Part& part) { return SpellIn(part, word); });
    rest.remove_prefix(std::min(word.size() + 1, rest.size()));
  }
  Verified_.emplace(words, known);
  return known;
}

namespace {

// The dictionaries the tool makes its own suggestions of: all, when all
// are in UTF-8, else none. Read from their files, not from Hunspell, so
// that it may be asked in another thread.
std::vector<SuggestionDictionary> EngineDictionariesOf(const std::vector<DictionaryFiles>& files) {
  std::vector<SuggestionDictionary> dictionaries;
  for (const DictionaryFiles& one : files) {
    if (!IsUtf8Name(AffixCharset(one.Affixes))) return {};
    dictionaries.push_back({one.Affixes, one.Words, true});
  }
  return dictionaries;
}

}  // namespace

std::vector<DictionaryFiles> Speller::AllFiles() const {
  std::vector<DictionaryFiles> files;
  for (const Part& part : Parts_) files.push_back(part.Files);
  return files;
}

void Speller::PrepareSuggestions() {
  if (Engine_ || Making_.joinable()) return;
  const SuggestionCache cache{CacheFolder(), SuggestionCache{}.FewestWords, true};
  // The thread is made with the ending signals held off, and keeps them
  // so: they come to the run's thread, which keeps the file they remove.
  const EndingSignalsBlocked blocked;
  try {
    Making_ = std::thread([this, cache, files = AllFiles()] {
      Made_ = std::make_unique<Suggester>(EngineDictionariesOf(files), DefaultCommonWords(), cache,
                                          &StopMaking_);
    });
  } catch (const std::system_error&) {
  }
}

Suggester& Speller::Engine() {
  if (Making_.joinable()) {
    Making_.join();
    Engine_ = std::move(Made_);
    Engine_->KeepMade();
  }
  if (!Engine_) {
    Engine_ = std::make_unique<Suggester>(EngineDictionariesOf(AllFiles()), DefaultCommonWords(),
                                          SuggestionCache{CacheFolder()});
  }
  return *Engine_;
}

std::vector<Text> Speller::Suggest(std::string_view word, std::size_t most, const OwnWords& own) {
  most = std::min(most, kMostKeptSuggestions);
  if (!Engine().Usable() || !Suggester::Takes(word)) {
    const std::vector<Text>& kept = HunspellSuggestions(word);
    return {kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(std::min(most, kept.size()))};
  }
  std::vector<Text> suggestions;
  for (Text& candidate : Engine().Candidates(word, own)) {
    if (suggestions.size() == most) break;
    if (KnowsEvery(candidate)) suggestions.push_back(std::move(candidate));
  }
  return suggestions;
}

}  // namespace quorvane
