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
  const DocumentWriting utf8;
  for (const auto& [word, allowed] : cases)
    EXPECT_EQ(FixAllows(text, Syntax::kBasic, utf8, literal, word), allowed) << word;
  // a quote in a comment is text
  EXPECT_TRUE(FixAllows(text, Syntax::kBasic, utf8, comment, "wo\"rld"));
  EXPECT_FALSE(FixAllows(text, Syntax::kBasic, utf8, comment, "wor\nld"));
}

// A file kept in a code page takes only the characters the page holds.
TEST(FixAllows, TheCharactersOfTheFilesCodePage) {
  const std::string_view text = "PRINT \"wrold\"\r\n";
  DocumentFinding literal;
  literal.Offset = 7, literal.Length = 5, literal.Line = 1, literal.Column = 8,
  literal.Word = "wrold";
  const struct {
    const char* Page;  // empty: the file is in UTF-8
    const char* Word;
    bool Allowed;
  } cases[] = {
      {"", "w\u0153rld", true},      {"CP437", "w\u0153rld", false}, {"CP1252", "w\u0153rld", true},
      {"CP437", "w\u00f6rld", true}, {"CP866", "w\u00f6rld", false}, {"CP437", "world", true},
  };
  for (const auto& c : cases) {
    DocumentWriting writing;
    writing.InUtf8 = *c.Page == 0;
    if (!writing.InUtf8) {
      ASSERT_EQ(MakeCodePage(c.Page, writing.Page), CodePageError::kNone);
    }
    EXPECT_EQ(FixAllows(text, Syntax::kBasic, writing, literal, c.Word), c.Allowed)
        << c.Page << " " << c.Word;
  }
}

TEST(HasNumberedLines, ALineThatStartsWithADigit) {
  EXPECT_TRUE(HasNumberedLines("10 PRINT \"a\"\r\n20 END\r\n", Syntax::kBasic));
  EXPECT_TRUE(HasNumberedLines("' top\n  100 END\n", Syntax::kBasic));
  EXPECT_FALSE(HasNumberedLines("PRINT 10\nx = 20\n", Syntax::kBasic));
  EXPECT_FALSE(HasNumberedLines("", Syntax::kBasic));
}

}  // namespace
}  // namespace quorvane
