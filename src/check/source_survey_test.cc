#include "check/source_survey.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quorvane {
namespace {

TEST(DirectiveMention, QuorvaneColonInAnyCaseAcrossPieces) {
  const std::pair<std::string, bool> cases[] = {
      {"10 REM quorvane: off", true},
      {"' QuOrVaNe:ignore x", true},
      {"qquorvane:", true},
      {"quorvane :", false},
      {"PRINT \"quorvane\"", false},
      {std::string(100, 'q') + "uorvane:", true},
      {"", false},
  };
  for (const auto& [text, found] : cases) {
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {  // every split into two reads
      DirectiveMention mention;
      mention.Read(std::string_view(text).substr(0, cut));
      mention.Read(std::string_view(text).substr(cut));
      EXPECT_EQ(mention.found(), found) << text << " cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace quorvane
