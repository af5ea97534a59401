/*
 * Checks the hyphen rules on short strings, with no dictionary or file needed. Each table pairs an
 * input with the result expected, and a failure prints the input that caused it.
 */
#include "check/hyphened_literals.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

TEST(HyphenedLiterals, TheLettersBeforeTheClosingHyphen) {
  // "well-kno-" gives 5 because the walk back stops at the inner hyphen, and "na_me-" gives none
  // because its letters follow "_".
  const std::pair<std::string_view, std::size_t> cases[] = {
      {"CONTI-", 0},  {"PLEASE CONTI-", 7}, {"well-kno-", 5}, {"--", kNone},     {"A1-", kNone},
      {"x -", kNone}, {"-", kNone},         {"CONTI", kNone}, {"na_me-", kNone}, {"", kNone},
  };
  for (const auto& [text, start] : cases) EXPECT_EQ(HyphenedEnd(text), start) << text;
}

TEST(HyphenedLiterals, TheLettersThatContinueAWord) {
  // A full stop ends the word and keeps its three letters, while "$" makes the whole run a name
  // and gives 0.
  const std::pair<std::string_view, std::size_t> cases[] = {
      {"NUED NOW", 4}, {"nued", 4}, {"ved.", 3}, {" NUED", 0}, {"NUED$", 0}, {"A1", 0}, {"", 0},
  };
  for (const auto& [text, letters] : cases) EXPECT_EQ(ContinuingLetters(text), letters) << text;
}

TEST(HyphenedLiterals, CaseStatementsAndPrint) {
  EXPECT_TRUE(CaseAllowsJoin('I', 'N'));
  EXPECT_TRUE(CaseAllowsJoin('i', 'n'));
  EXPECT_TRUE(CaseAllowsJoin('I', 'n'));
  EXPECT_FALSE(CaseAllowsJoin('n', 'P'));  // Jean-Paul
  EXPECT_TRUE(InOneStatement("; "));
  EXPECT_TRUE(InOneStatement(" + "));
  EXPECT_FALSE(InOneStatement(": PRINT "));
  // LPRINT fails because the comparison starts at the statement's first byte, and "10 CLS: PRINT "
  // passes because the search starts after the colon.
  const std::pair<std::string_view, bool> cases[] = {
      {"PRINT ", true},
      {"  print TAB(5); ", true},
      {"20 PRINT ", true},
      {"10 CLS: PRINT ", true},
      {"? ", true},
      {"INPUT ", false},
      {"PRINTER$ = ", false},
      {"LPRINT ", false},
      {"PRINT x: LOCATE 1, 1: ", false},
  };
  for (const auto& [code, print] : cases) EXPECT_EQ(IsPrintBefore(code), print) << code;
}

}  // namespace
}  // namespace quorvane
