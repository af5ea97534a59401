#include "check/directives.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(ReadDirective, QuorvaneColonThenAWordItKnows) {
  struct Case {
    const char* comment;  // after the marker
    DirectiveKind kind;
    const char* words;
  };
  const Case cases[] = {
      {" quorvane: off", DirectiveKind::kOff, ""},
      {"QUORVANE:ON  ", DirectiveKind::kOn, ""},
      {"\tQuorvane:  ignore  Zork plugh ", DirectiveKind::kIgnore, "Zork plugh"},
      {" quorvane: of", DirectiveKind::kUnknown, ""},
      {" quorvane: off now", DirectiveKind::kUnknown, ""},
      {" quorvane: ignore", DirectiveKind::kUnknown, ""},
      {" quorvane:", DirectiveKind::kUnknown, ""},
      {" quorvane off", DirectiveKind::kNone, ""},
      {" see quorvane: off", DirectiveKind::kNone, ""},
      {"", DirectiveKind::kNone, ""},
  };
  for (const Case& c : cases) {
    const Directive directive = ReadDirective(c.comment);
    EXPECT_EQ(directive.kind, c.kind) << c.comment;
    EXPECT_EQ(std::string(directive.words), c.words) << c.comment;
  }
  EXPECT_EQ(ReadDirective("  quorvane: of  ").text, "quorvane: of");
}

}  // namespace
}  // namespace quorvane
