#include "check/directives.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(ReadDirective, QuorvaneColonThenAWordItKnows) {
  struct Case {
    const char* Comment;  // after the marker
    DirectiveKind Kind;
    const char* Words;
  };
  const Case cases[] = {
      {" quorvane: off", DirectiveKind::kOff, ""},
      {"QUORVANE:ON  ", DirectiveKind::kOn, ""},
      {"\tQuorvane:  ignore  Zork plugh ", DirectiveKind::kIgnore, "Zork plugh"},
      {" quorvane: Ignore-Next-Line ", DirectiveKind::kIgnoreNextLine, ""},
      {" quorvane: ignore-next-line now", DirectiveKind::kUnknown, ""},
      {" quorvane: of", DirectiveKind::kUnknown, ""},
      {" quorvane: off now", DirectiveKind::kUnknown, ""},
      {" quorvane: ignore", DirectiveKind::kUnknown, ""},
      {" quorvane:", DirectiveKind::kUnknown, ""},
      {" quorvane off", DirectiveKind::kNone, ""},
      {" see quorvane: off", DirectiveKind::kNone, ""},
      {"", DirectiveKind::kNone, ""},
  };
  for (const Case& c : cases) {
    const Directive directive = ReadDirective(c.Comment);
    EXPECT_EQ(directive.Kind, c.Kind) << c.Comment;
    EXPECT_EQ(std::string(directive.Words), c.Words) << c.Comment;
  }
  EXPECT_EQ(ReadDirective("  quorvane: of  ").Text, "quorvane: of");
}

}  // namespace
}  // namespace quorvane
