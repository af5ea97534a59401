#include "check/source_language.h"

#include "check/language_rule.h"

namespace quorvane {

namespace {

bool IsForeignShare(std::size_t words, std::size_t unknown) {
  return words >= kFewestSourceWords && unknown * 100 > words * kForeignSourcePercent;
}

}  // namespace

bool CommentLanguage::IsForeignSource() const {
  return IsForeignShare(Words, Unknown) || IsForeignShare(AheadWords, AheadUnknown);
}

bool CommentLanguage::IsShortForeign(std::size_t words, std::size_t unknown) const {
  return IsForeignSource() && words < kFewestForeignWords && unknown * 2 > words;
}

bool CommentLanguage::IsForeignInSource(std::size_t words, std::size_t unknown) const {
  return words >= kFewestForeignWords && unknown * 3 >= words && IsForeignSource();
}

}  // namespace quorvane
