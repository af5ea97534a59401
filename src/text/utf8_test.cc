#include "text/utf8.h"

#include <gtest/gtest.h>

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

TEST(AppendUtf8, WritesEveryLength) {
  Text text;
  for (char32_t code : {U'A', U'ß', U'€', U'😀'}) AppendUtf8(code, text);
  EXPECT_EQ(text, "A\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace quorvane
