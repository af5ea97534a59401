/*
 * Credits each source to the language whose dictionaries knew the most of its words. The
 * dictionaries are added first, in the order of the speller's bits; then each word of a source is
 * counted, and EndSource settles the source and clears the word counts for the next.
 */
#include "check/language_tally.h"

#include <algorithm>

namespace quorvane {

std::string_view LanguageOfDictionary(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name.substr(0, name.find_first_of("_-."));
}

void LanguageTally::AddDictionary(std::string_view name) {
  const std::string_view language = LanguageOfDictionary(name);
  const auto found = std::find(Languages_.begin(), Languages_.end(), language);
  // For a new language this is the size before the push, which becomes the new group's index.
  const std::size_t group = static_cast<std::size_t>(found - Languages_.begin());
  if (found == Languages_.end()) {
    Languages_.emplace_back(language);
    Names_.emplace_back(name);
    Sources_.push_back(0);
    Known_.push_back(0);
  } else {
    Names_[group] += '+';
    Names_[group].append(name);
  }
  Group_.push_back(group);
}

void LanguageTally::CountWord(std::uint32_t known_by) {
  std::uint64_t counted = 0;  // the groups, of which there are no more than dictionaries
  for (std::size_t i = 0; i < Group_.size(); ++i) {
    // A word counts once for a group: with en_US and en_GB as bits 0 and 1, known_by 3 adds one to
    // "en".
    const std::uint64_t group = std::uint64_t{1} << Group_[i];
    if ((known_by >> i & 1) == 0 || (counted & group) != 0) continue;
    counted |= group;
    ++Known_[Group_[i]];
  }
}

void LanguageTally::EndSource(bool foreign) {
  if (Sources_.empty()) return;
  if (foreign) {
    ++Foreign_;
    std::fill(Known_.begin(), Known_.end(), 0);
    return;
  }
  // A tie goes to the group added first, and so does a source with no known word.
  const auto most = std::max_element(Known_.begin(), Known_.end());
  ++Sources_[static_cast<std::size_t>(most - Known_.begin())];
  std::fill(Known_.begin(), Known_.end(), 0);
}

Text LanguageTally::Summary() const {
  Text summary;
  for (std::size_t group = 0; group < Names_.size(); ++group) {
    if (!summary.empty()) summary += ", ";
    summary += std::to_string(Sources_[group]) + " in " + Names_[group];
  }
  // Foreign_ grows only when a dictionary was added, so the comma always follows a group.
  if (Foreign_ > 0) summary += ", " + std::to_string(Foreign_) + " in another language";
  return summary;
}

}  // namespace quorvane
