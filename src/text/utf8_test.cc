#include "text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace quorvane {
namespace {

TEST(IsUtf8, AcceptsOnlyWellFormedSequences) {
  const std::pair<std::string_view, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       true},
      {"\xE2\x80\x99", true},
      {"\xF0\x9F\x98\x80", true},
      {"Gr\x81\xE1"
       "e",
       false},
      {"\xC3", false},
      {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xE2\x80", false},
      {"\x80", false},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsUtf8(bytes), valid) << bytes;
}

// A text read in pieces, cut anywhere, is UTF-8 exactly when IsUtf8
// says so of the whole.
TEST(Utf8Check, AgreesWithIsUtf8WhereverTheTextIsCut) {
  const std::string ascii = "0123456789abcdefghij";
  const std::string cases[] = {
      "",
      ascii,
      ascii + "Gr\xC3\xBC\xC3\x9F" + ascii + "\xE2\x80\x99" + ascii + "\xF0\x9F\x98\x80",
      ascii + "\xCD\xBB" + ascii,
      ascii + "caf\x82" + ascii,
      ascii + "\xC3",
      "\xC0\xAF" + ascii,
      "\xE0\x80\xAF",
      "\xED\xA0\x80",
      "\xF4\x90\x80\x80",
      ascii + "\xE2\x80" + ascii,
      "\x80",
      "\xF5\x80\x80\x80",
  };
  for (const std::string& text : cases) {
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      Utf8Check check;
      check.Read(std::string_view(text).substr(0, cut));
      check.Read(std::string_view(text).substr(cut));
      EXPECT_EQ(check.Valid(), IsUtf8(text)) << text << " cut at " << cut;
      const bool beyond =
          std::any_of(text.begin(), text.end(), [](char byte) { return (byte & 0x80) != 0; });
      EXPECT_EQ(check.BeyondAscii(), beyond) << text;
    }
  }
}

TEST(AppendUtf8, WritesEveryLength) {
  Text text;
  for (char32_t code : {U'A', U'ß', U'€', U'😀'}) AppendUtf8(code, text);
  EXPECT_EQ(text, "A\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace quorvane
