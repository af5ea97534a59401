#include "report/json_report.h"

#include <gtest/gtest.h>

#include "report/sarif_report.h"

namespace quorvane {
namespace {

TEST(AppendJsonString, EscapesWhatJsonRequires) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {std::string_view("\x00\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001f\x7F\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xF0\x9F\x98\x80",
       "\"Gr\xC3\xBC\xC3\x9F"
       "e \xF0\x9F\x98\x80\""},
      {"na\xEFve\xC3", "\"na\xEF\xBF\xBDve\xEF\xBF\xBD\""},  // no UTF-8: U+FFFD
      // One U+FFFD a byte of a broken sequence, a surrogate or an overlong form.
      {"\xE2\x82x\xED\xA0\x80\xC0\xAF",
       "\"\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& [text, json] : cases) {
    Text out;
    AppendJsonString(text, out);
    EXPECT_EQ(out, json);
  }
}

// A name that is no UTF-8 makes a log of U+FFFD in its place, not a throw
// of the JSON library.
TEST(AppendSarifResult, ANameNotUtf8GivesReplacementCharacters) {
  const Finding finding{.Line = 2,
                        .Column = 3,
                        .CharColumn = 3,
                        .Chars = 2,
                        .Word = "w\xFF",
                        .Comment = true,
                        .Context = {},
                        .Occurrence = 0};
  Text out;
  AppendSarifStart(SarifRoot{}, out);
  AppendSarifResult("\xC3.bas", SarifRoot{}, finding, {"x\xC3y"}, true, 0, out);
  AppendSarifEnd(SarifRoot{}, {}, {}, out);
  EXPECT_NE(out.find("\"text\":\"Misspelled word in a comment: w\xEF\xBF\xBD\""), Text::npos)
      << out;
  EXPECT_NE(out.find("\"text\":\"x\xEF\xBF\xBDy\""), Text::npos) << out;
  EXPECT_NE(out.find("\"uri\":\"%C3.bas\""), Text::npos) << out;
  Text line;
  AppendJsonFinding("\xC3.bas", finding, true, {"x\xC3y"}, line);
  EXPECT_EQ(line,
            "{\"source\":\"\xEF\xBF\xBD.bas\",\"line\":2,\"column\":3,\"word\":\"w\xEF\xBF\xBD\","
            "\"kind\":\"comment\",\"suggestions\":[\"x\xEF\xBF\xBDy\"]}\n");
}

TEST(SourceUri, RelativeAsItIsAbsoluteAsAFileUri) {
  EXPECT_EQ(SourceUri("src/MENU.BAS"), "src/MENU.BAS");
  EXPECT_EQ(SourceUri("/home/me/my prog.bas"), "file:///home/me/my%20prog.bas");
  EXPECT_EQ(SourceUri("a#b?c%d\xC3\xA9.bas"), "a%23b%3Fc%25d%C3%A9.bas");
}

}  // namespace
}  // namespace quorvane
