#include "check/credits.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// The names found, as the text between brackets.
std::string Marked(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> names;
  FindCreditedNames(text, names);
  std::string marked;
  for (const auto& [from, to] : names) {
    marked += '[';
    marked.append(text.substr(from, to - from));
    marked += ']';
  }
  return marked;
}

TEST(Credits, TwoOrThreeCapitalisedWordsAfterByBeforePunctuation) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" By Fellipe Heitor", "[ Fellipe Heitor]"},
      {"coded by Steve Nunnaly, 1998", "[ Steve Nunnaly]"},
      {"by Glen McJeh (8/12/1994)", "[ Glen McJeh]"},
      {"by Ann Marie Lee.", "[ Ann Marie Lee]"},
      {"by Activision in 1983", ""},       // one word alone may be a typo
      {"by Presing the key", ""},          // a typo starting a sentence
      {"by Ann Lee and published", ""},    // prose after the name
      {"by Ann Lee Tom Hale", ""},         // more than a name's words
      {"BY ENRIQUE HUERTA MEZQUITA", ""},  // capitals say nothing
      {"standby Ann Lee", ""},             // no word by
      {"by Ann Lee's hand", ""},
  };
  for (const auto& [text, marked] : cases) EXPECT_EQ(Marked(text), marked) << text;
}

}  // namespace
}  // namespace quorvane
