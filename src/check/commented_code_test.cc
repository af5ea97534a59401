#include "check/commented_code.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct CodeCase {
  std::string_view Comment;
  std::size_t Length;
};

// Where the code ends: at the apostrophe of a comment inside it, not at
// one inside its literals or between two letters.
TEST(CommentedCode, EndsAtTheApostropheOfItsOwnComment) {
  const KeywordSet keywords = MakeKeywordSet();
  const CodeCase cases[] = {
      {" x = 1 ' set x", 7},
      {" x = 1", 6},
      {" PRINT \"a ' b\" ' done", 15},
      {" PRINT \"a\" + \"'\" ' done", 17},
      {" PRINT \"it's\"; q$ ' done", 18},
      {" d = don't ' done", 11},
      {"''x = 1", 7},
      {" the end of it", 0},
      {"", 0},
  };
  for (const CodeCase& c : cases)
    EXPECT_EQ(CommentedCodeLength(c.Comment, keywords), c.Length) << c.Comment;
}

// A numbered BASIC line and an assembly instruction are code; prose that
// starts with a number or a word a mnemonic is spelled as is not, nor a
// word with a type suffix followed by more punctuation.
TEST(CommentedCode, NumberedLinesAndAssembly) {
  const KeywordSet keywords = MakeKeywordSet();
  const CodeCase cases[] = {
      {"4410 IF SHPX = 0 THEN 4500", 26},
      {" 20 PRINT \"HI\": GOTO 10", 23},
      {" 20 times the speed", 0},
      {" mov ax,bx", 10},
      {" int 21h ; to DOS", 9},
      {" push [bp+6]", 12},
      {" MOV AX, 4C00h", 14},
      {" and then it goes", 0},
      {" in the end", 0},
      {" mov the ship", 0},
      {" add 8 bits add sub other reg with A", 0},
      {" 100 on 800 * 600 => 6 pixel height", 0},
      {" does not wrok!!!", 0},
      {" not wrok!", 0},
      {" PRINT a$; b$", 13},
  };
  for (const CodeCase& c : cases)
    EXPECT_EQ(CommentedCodeLength(c.Comment, keywords), c.Length) << c.Comment;
}

// An instruction of any processor is code when its operand is one only
// assembly writes: a marked number or symbol; a word before a plain number
// or a word is prose.
TEST(CommentedCode, AssemblyOfAnyProcessor) {
  const KeywordSet keywords = MakeKeywordSet();
  const CodeCase cases[] = {
      {" lda $00", 8},
      {" LDA #$1F ; load it", 10},
      {" ldx #12", 8},
      {" jsr     _LVODraw", 17},
      {" bra .loop", 10},
      {" and %0101", 10},
      {"             ' lda $00", 22},
      {" page 2", 0},
      {" cost $5 more", 0},
      {" bsr rspline", 0},
      {" Pay $10", 0},
      {" and %0121", 0},
  };
  for (const CodeCase& c : cases)
    EXPECT_EQ(CommentedCodeLength(c.Comment, keywords), c.Length) << c.Comment;
}

// A keyword in capitals and its arguments alone is a statement, and so is
// one after a label; a keyword mistyped among them, a hyphen between words,
// a label of words or a sentence's full stop make prose of it again.
TEST(CommentedCode, KeywordsInCapitalsAndTheirArguments) {
  const KeywordSet keywords = MakeKeywordSet();
  const CodeCase cases[] = {
      {" PRINT ndx", 10},
      {" NEXT Jdx, Idx", 14},
      {"      IF nrand < 10 THEN", 24},
      {" SPRITEPUT Enemy(Count%).sprite, 45", 0},
      {"digger: leftx = 6", 17},
      {"digger: leftx and righty", 0},
      {" IF nrand < 10 THNE", 0},
      {" IF NOT shown THEN EXIIT SUB", 0},
      {" GET slider and slider-numbers", 0},
      {" GOSUB create.original.quadangle", 0},
      {" PAGEUP/DOWN, HOME and the END keys.", 0},
      {" Print ndx", 0},
      {" PRINT", 0},
  };
  for (const CodeCase& c : cases)
    EXPECT_EQ(CommentedCodeLength(c.Comment, keywords), c.Length) << c.Comment;
}

// A name with a type suffix is a parameter in a list of two or more such
// names in parentheses; one exclamation in parentheses, or words after
// "!" in prose, are not.
TEST(CommentedCode, ParametersWithTypeSuffixes) {
  struct ParameterCase {
    std::string_view Text;
    std::string_view Name;
    bool Parameter;
  };
  const ParameterCase cases[] = {
      {" SUB hsl2rgb (hue!, sat!, lum!)", "lum", true},
      {" SUB hsl2rgb (hue!, sat!, lum!)", "hue", true},
      {" CALL draw(cnt%, rrw&)", "rrw", true},
      {" it works (wow!)", "wow", false},
      {" (yes!, it works)", "yes", false},
      {" sat, lum!, more", "lum", false},
  };
  for (const ParameterCase& c : cases) {
    const std::size_t from = c.Text.find(c.Name);
    EXPECT_EQ(IsSuffixedParameter(c.Text, from, from + c.Name.size()), c.Parameter) << c.Text;
  }
}

}  // namespace
}  // namespace quorvane
