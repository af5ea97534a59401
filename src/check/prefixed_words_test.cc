#include "check/prefixed_words.h"

#include <gtest/gtest.h>

#include "check/speller.h"
#include "scratch.h"

namespace quorvane {
namespace {

bool HasSystemDictionary() { return !testing::ReadFile("/usr/share/hunspell/en_US.aff").empty(); }

TEST(PrefixedWords, APrefixBeforeAKnownWord) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  Speller speller({"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"});
  const std::pair<std::string_view, bool> cases[] = {
      {"unhighlighted", true}, {"Relinearize", true}, {"PRECHECK", true},
      {"overides", true},  // a prefix and a word, which the check asks about further
      {"unfo", false},     // a stem too short to tell
      {"coefficiency", false}, {"dehoofd", false},    {"un-done", false},
  };
  for (const auto& [word, prefixed] : cases)
    EXPECT_EQ(IsPrefixedWord(word, speller), prefixed) << word;
}

}  // namespace
}  // namespace quorvane
