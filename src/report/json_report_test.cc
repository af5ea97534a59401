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
      {"Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80", "\"Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\""},
      {"na\xEFve\xC3", "\"na\xEF\xBF\xBDve\xEF\xBF\xBD\""},  // no UTF-8: U+FFFD
  };
  for (const auto& [text, json] : cases) {
    Text out;
    AppendJsonString(text, out);
    EXPECT_EQ(out, json);
  }
}

TEST(SourceUri, RelativeAsItIsAbsoluteAsAFileUri) {
  EXPECT_EQ(SourceUri("src/MENU.BAS"), "src/MENU.BAS");
  EXPECT_EQ(SourceUri("/home/me/my prog.bas"), "file:///home/me/my%20prog.bas");
  EXPECT_EQ(SourceUri("a#b?c%d\xC3\xA9.bas"), "a%23b%3Fc%25d%C3%A9.bas");
}

}  // namespace
}  // namespace quorvane
