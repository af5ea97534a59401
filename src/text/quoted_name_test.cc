#include "text/quoted_name.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct QuotedCase {
  std::string_view Name;
  const char* Quoted;   // for standard error
  const char* Escaped;  // for a findings line
};

TEST(QuotedName, AsCoreutilsQuotesNamesInItsMessages) {
  const QuotedCase cases[] = {
      {"P.BAS", "P.BAS", "P.BAS"},
      {"sub/caf\xC3\xA9.bas", "sub/caf\xC3\xA9.bas", "sub/caf\xC3\xA9.bas"},
      {"my prog.bas", "'my prog.bas'", "my prog.bas"},
      {"it's.bas", "'it'\\''s.bas'", "it's.bas"},
      {"", "''", ""},
      {"a\nb", "'a'$'\\012''b'", "a\\012b"},
      {"\x1B]0;pwn\x07.bas", "$'\\033'']0;pwn'$'\\007''.bas'", "\\033]0;pwn\\007.bas"},
      {"x\xC2\x9B"
       "31m",
       "'x'$'\\302\\233''31m'", "x\\302\\23331m"},
      {"abc\xE2\x80\xAE"
       "txt.bas",
       "'abc'$'\\342\\200\\256''txt.bas'", "abc\\342\\200\\256txt.bas"},
      {"\t", "$'\\011'", "\\011"},
      {"t.bas~", "t.bas~", "t.bas~"},
      {"~t.bas", "'~t.bas'", "~t.bas"},
      {"#1.bas", "'#1.bas'", "#1.bas"},
      {"a#1.bas", "a#1.bas", "a#1.bas"},
      {"..\\SRC\\FOO.BAS", "..\\SRC\\FOO.BAS", "..\\SRC\\FOO.BAS"},
  };
  for (const QuotedCase& c : cases) {
    EXPECT_EQ(QuotedName(c.Name), c.Quoted) << c.Name;
    EXPECT_EQ(EscapedName(c.Name), c.Escaped) << c.Name;
    EXPECT_EQ(HoldsControlCharacter(c.Name), Text(c.Escaped) != c.Name) << c.Name;
  }
}

TEST(QuotedText, IsAlwaysBetweenQuotes) {
  EXPECT_EQ(QuotedText("of"), "'of'");
  EXPECT_EQ(QuotedText("quorvane: of"), "'quorvane: of'");
  EXPECT_EQ(QuotedText(""), "''");
  EXPECT_EQ(QuotedText("\x1B]0;pwn\x07"), "$'\\033'']0;pwn'$'\\007'");
}

}  // namespace
}  // namespace quorvane
