#include "config/config_file.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

std::vector<Text> Values(const std::vector<Listed<Text>>& items) {
  std::vector<Text> values;
  for (const Listed<Text>& item : items) values.push_back(item.Value);
  return values;
}

TEST(ConfigFile, ReadsEveryKeyWithItsLine) {
  const ConfigFile file = ParseConfig(
      "comments = true\n"
      "lang = [\"en_GB\", \"de_DE\"]\n"
      "syntax = \"dos\"\n"
      "encoding = \"CP850\"\n"
      "extensions = [\".bas\", \"inc\"]\n"
      "exclude = [\"old/*.bas\"]\n"
      "words = [\"w.txt\", \"/abs/w.txt\"]\n"
      "accept = \"phaser\"\n"
      "ignore-patterns = [\"0x[0-9a-f]+\"]\n"
      "all-words = [\"names\", \"code\"]\n"
      "suggest = 5\n"
      "severity = \"hint\"\n",
      "/p/.quorvane.toml", "/p");
  EXPECT_TRUE(file.Problems.empty());
  const Settings& s = file.Values;
  EXPECT_EQ(s.Comments.Value, true);
  EXPECT_EQ(s.Comments.From.Line, 1);
  EXPECT_EQ(Values(s.Lang), (std::vector<Text>{"en_GB", "de_DE"}));
  EXPECT_EQ(s.Syntax.Value, SettingsSyntax::kDos);
  EXPECT_EQ(s.Encoding.Value, "CP850");
  EXPECT_EQ(Values(s.Extensions), (std::vector<Text>{"bas", "inc"}));
  ASSERT_EQ(s.Exclude.size(), 1u);
  EXPECT_EQ(s.Exclude[0].Value, (ExcludeGlob{"/p", "old/*.bas"}));
  EXPECT_EQ(s.Exclude[0].From.Line, 6);
  EXPECT_EQ(Values(s.Words), (std::vector<Text>{"/p/w.txt", "/abs/w.txt"}));
  EXPECT_EQ(Values(s.Accept), (std::vector<Text>{"phaser"}));
  EXPECT_EQ(Values(s.IgnorePatterns), (std::vector<Text>{"0x[0-9a-f]+"}));
  EXPECT_EQ(s.AllWords.Value, (FilterChoice{false, {"names", "code"}}));
  EXPECT_EQ(s.Suggest.Value, 5);
  EXPECT_EQ(s.Severity.Value, DiagnosticSeverity::kHint);
}

TEST(ConfigFile, WarnsOfWhatItCannotUse) {
  const struct {
    const char* Text;
    const char* Problem;
  } kCases[] = {
      {"colour = true\n", "f:1: unknown key 'colour'"},
      {"[check]\ncomments = true\n", "f:1: unknown key 'check'"},
      {"comments = 1\n", "f:1: key 'comments' takes a boolean, not an integer"},
      {"lang = 3\n", "f:1: key 'lang' takes an array of strings, not an integer"},
      {"syntax = \"qbasic\"\n", "f:1: key 'syntax' takes \"basic\" or \"dos\", not \"qbasic\""},
      {"suggest = 10\n", "f:1: key 'suggest' takes 0 to 9, not 10"},
      {"severity = \"fatal\"\n",
       "f:1: key 'severity' takes \"error\", \"warning\", \"information\" or \"hint\", not "
       "\"fatal\""},
      {"all-words = [\"prose\", \"spelling\"]\n",
       "f:1: key 'all-words' names no filter 'spelling' (prose, code, names, keywords, compounds, "
       "language, roles, capitalised, repeated, letters, prefixes)"},
      {"all-words = 1.5\n",
       "f:1: key 'all-words' takes a boolean or an array of filter names, not a number with a "
       "fraction"},
      {"\n\nignore-patterns = [\"(\"]\n", nullptr},  // worded by the regex library, on line 3
  };
  for (const auto& c : kCases) {
    const ConfigFile file = ParseConfig(c.Text, "f", "/");
    EXPECT_FALSE(file.Broken) << c.Text;
    ASSERT_EQ(file.Problems.size(), 1u) << c.Text;
    if (c.Problem != nullptr) {
      EXPECT_EQ(DescribeProblem(file.Problems[0]), c.Problem);
    } else {
      EXPECT_EQ(file.Problems[0].Line, 3);
    }
  }
}

TEST(ConfigFile, OneThatIsNotTomlIsBroken) {
  const ConfigFile file = ParseConfig("comments = true\nlang = en\n", "f", "/");
  EXPECT_TRUE(file.Broken);
  ASSERT_EQ(file.Problems.size(), 1u);
  EXPECT_EQ(file.Problems[0].Line, 2);
}

TEST(Settings, ListsAddUpScalarsTakeTheNearer) {
  Settings far = ParseConfig("lang = [\"en_GB\"]\naccept = [\"a\"]\ncomments = true\nsuggest = 2\n",
                             "far", "/")
                     .Values;
  const Settings near =
      ParseConfig("lang = [\"en_US\"]\naccept = [\"b\"]\ncomments = false\n", "near", "/").Values;
  far.Merge(near);
  EXPECT_EQ(Values(far.Lang), (std::vector<Text>{"en_GB", "en_US"}));
  EXPECT_EQ(Values(far.Accept), (std::vector<Text>{"a", "b"}));
  EXPECT_EQ(far.Comments.Value, false);
  EXPECT_EQ(far.Comments.From.File, "near");
  EXPECT_EQ(far.Suggest.Value, 2);

  Settings given;
  given.Lang = {{"de_DE", {"command line", 0}}};
  given.Accept = {{"c", {"command line", 0}}};
  far.Override(given);
  EXPECT_EQ(Values(far.Lang), (std::vector<Text>{"de_DE"}));
  EXPECT_EQ(Values(far.Accept), (std::vector<Text>{"a", "b", "c"}));
}

}  // namespace
}  // namespace quorvane
