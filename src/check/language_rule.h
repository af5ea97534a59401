// A literal or comment in another language is not reported word by word:
// nearly all its words are unknown, where English prose with typos has a
// few. Its words are counted whole, the known and the accepted ones too:
// four words at least, and more than 60 per cent of them unknown, so that
// "Helo wrold, this is fine" is reported.
#ifndef QUORVANE_CHECK_LANGUAGE_RULE_H_
#define QUORVANE_CHECK_LANGUAGE_RULE_H_

#include <cstddef>

namespace quorvane {

inline constexpr std::size_t kFewestForeignWords = 4;
inline constexpr std::size_t kForeignPercent = 60;  // unknown words above this share

inline bool IsAnotherLanguage(std::size_t words, std::size_t unknown) {
  return words >= kFewestForeignWords && unknown * 100 > words * kForeignPercent;
}

}  // namespace quorvane

#endif  // QUORVANE_CHECK_LANGUAGE_RULE_H_
