#include "lsp/document_check.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// A replacement is offered where the fix would make it: not one that ends
// its literal or line, or makes a comment's text code or code a comment.
TEST(FixAllows, AsTheFixDecides) {
  const std::string_view text = "PRINT \"wrold\" ' a wrold\r\nPRINT 1\r\n";
  DocumentFinding literal;
  literal.Offset = 7, literal.Length = 5, literal.Line = 1, literal.Column = 8,
  literal.Word = "wrold";
  DocumentFinding comment = literal;
  comment.Offset = 18, comment.Column = 19, comment.Comment = true;
  const std::pair<std::string_view, bool> cases[] = {
      {"world", true},      {"wo\"rld", false}, {"wor\r\nld", false},
      {"wor\x1Ald", false}, {"it's", true},
  };
  for (const auto& [word, allowed] : cases)
    EXPECT_EQ(FixAllows(text, Syntax::kBasic, literal, word), allowed) << word;
  EXPECT_TRUE(FixAllows(text, Syntax::kBasic, comment, "wo\"rld"));  // a quote in a comment is text
  EXPECT_FALSE(FixAllows(text, Syntax::kBasic, comment, "wor\nld"));
}

TEST(HasNumberedLines, ALineThatStartsWithADigit) {
  EXPECT_TRUE(HasNumberedLines("10 PRINT \"a\"\r\n20 END\r\n", Syntax::kBasic));
  EXPECT_TRUE(HasNumberedLines("' top\n  100 END\n", Syntax::kBasic));
  EXPECT_FALSE(HasNumberedLines("PRINT 10\nx = 20\n", Syntax::kBasic));
  EXPECT_FALSE(HasNumberedLines("", Syntax::kBasic));
}

}  // namespace
}  // namespace quorvane
