#include "check/speller.h"

#include <algorithm>

#include <hunspell.hxx>

#include "text/charset.h"

namespace quorvane {

namespace {

bool IsUtf8Name(const Text& name) { return name == "UTF-8" || name == "utf-8" || name == "UTF8"; }

}  // namespace

Speller::Speller(const DictionaryFiles& files)
    : Files_(files), Hunspell_(std::make_unique<Hunspell>(files.Affixes.c_str(), files.Words.c_str())) {
  const Text encoding = Hunspell_->get_dict_encoding();
  if (!IsUtf8Name(encoding)) Encoding_ = encoding;
  // Every word of a run is looked up here: short chains keep it quick.
  Known_.max_load_factor(0.25f);
}

Speller::~Speller() = default;

bool Speller::ToDictionary(std::string_view word, Text& coded) const {
  if (Encoding_.empty()) {
    coded = word;
    return true;
  }
  return ConvertText("UTF-8", Encoding_, word, coded) == 0;
}

bool Speller::KnowsOnce(std::string_view word) {
  Text coded;
  return MayKnow(word) && ToDictionary(word, coded) && Hunspell_->spell(coded);
}

bool Speller::MayKnow(std::string_view word) {
  if (!Shapes_) Shapes_.emplace(Files_);
  return Shapes_->MayBeAWord(word);
}

// Whether Hunspell may know word, in any case: a word of ASCII letters
// that no shape of a word allows in lower case it knows in no case, and
// asking Hunspell about an unknown word costs far more than a look at the
// shapes. Reading the shapes costs as much as some hundred such questions,
// so a run that has asked fewer does without them.
bool Speller::MayKnowInAnyCase(std::string_view word) {
  if (!Shapes_ && Unknown_ < kUnknownBeforeShapes) return true;
  Text& lowered = Lowered_;
  lowered.clear();
  for (const char byte : word) {
    const char lower = static_cast<char>(byte | 0x20);
    if (lower < 'a' || lower > 'z') return true;
    lowered += lower;
  }
  return MayKnow(lowered);
}

bool Speller::Knows(std::string_view word) {
  const auto cached = Known_.find(word);
  if (cached != Known_.end()) return cached->second;
  Text coded;
  const bool known = MayKnowInAnyCase(word) && ToDictionary(word, coded) && Hunspell_->spell(coded);
  if (!known) ++Unknown_;
  Known_.emplace(word, known);
  return known;
}

std::vector<Text> Speller::Suggest(std::string_view word, std::size_t most) {
  auto cached = Suggested_.find(word);
  if (cached == Suggested_.end()) {
    std::vector<Text> suggestions;
    Text coded;
    if (ToDictionary(word, coded)) {
      for (const std::string& suggestion : Hunspell_->suggest(coded)) {
        if (suggestions.size() == kMostKeptSuggestions) break;
        Text utf8;
        if (Encoding_.empty()) {
          suggestions.push_back(suggestion);
        } else if (ConvertText(Encoding_, "UTF-8", suggestion, utf8) == 0) {
          suggestions.push_back(utf8);
        }
      }
    }
    cached = Suggested_.emplace(word, std::move(suggestions)).first;
  }
  const std::vector<Text>& kept = cached->second;
  return {kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(std::min(most, kept.size()))};
}

}  // namespace quorvane
