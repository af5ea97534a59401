#include "check/source_language.h"

#include "check/language_rule.h"

namespace quorvane {

bool CommentLanguage::IsShortForeign(std::size_t words, std::size_t unknown) const {
  const bool foreign_source =
      Words >= kFewestSourceWords && Unknown * 100 > Words * kForeignSourcePercent;
  return foreign_source && words < kFewestForeignWords && unknown * 2 > words;
}

}  // namespace quorvane
