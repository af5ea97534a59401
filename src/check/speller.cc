#include "check/speller.h"

#include <algorithm>

#include <hunspell.hxx>

#include "host/charset.h"

namespace quorvane {

namespace {

bool IsUtf8Name(const Text& name) { return name == "UTF-8" || name == "utf-8" || name == "UTF8"; }

}  // namespace

Speller::Speller(const DictionaryFiles& files)
    : hunspell_(std::make_unique<Hunspell>(files.affixes.c_str(), files.words.c_str())) {
  const Text encoding = hunspell_->get_dict_encoding();
  if (!IsUtf8Name(encoding)) encoding_ = encoding;
  // Every word of a run is looked up here: short chains keep it quick.
  known_.max_load_factor(0.25f);
}

Speller::~Speller() = default;

bool Speller::ToDictionary(std::string_view word, Text& coded) const {
  if (encoding_.empty()) {
    coded = word;
    return true;
  }
  return ConvertText("UTF-8", encoding_, word, coded) == 0;
}

bool Speller::KnowsOnce(std::string_view word) const {
  Text coded;
  return ToDictionary(word, coded) && hunspell_->spell(coded);
}

bool Speller::Knows(std::string_view word) {
  const auto cached = known_.find(word);
  if (cached != known_.end()) return cached->second;
  Text coded;
  const bool known = ToDictionary(word, coded) && hunspell_->spell(coded);
  known_.emplace(word, known);
  return known;
}

std::vector<Text> Speller::Suggest(std::string_view word, std::size_t most) {
  auto cached = suggested_.find(word);
  if (cached == suggested_.end()) {
    std::vector<Text> suggestions;
    Text coded;
    if (ToDictionary(word, coded)) {
      for (const std::string& suggestion : hunspell_->suggest(coded)) {
        if (suggestions.size() == kMostKeptSuggestions) break;
        Text utf8;
        if (encoding_.empty()) {
          suggestions.push_back(suggestion);
        } else if (ConvertText(encoding_, "UTF-8", suggestion, utf8) == 0) {
          suggestions.push_back(utf8);
        }
      }
    }
    cached = suggested_.emplace(word, std::move(suggestions)).first;
  }
  const std::vector<Text>& kept = cached->second;
  return {kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(std::min(most, kept.size()))};
}

}  // namespace quorvane
