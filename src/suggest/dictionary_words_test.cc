#include "suggest/dictionary_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scratch.h"

namespace quorvane {
namespace {

// The words an .aff and a .dic (without its count line) make, in order.
bool Made(const std::string& aff, const std::string& dic, DictionaryWords& made) {
  testing::ScratchDir dir;
  dir.Write("T.aff", "SET UTF-8\n" + aff);
  dir.Write("T.dic", std::to_string(std::count(dic.begin(), dic.end(), '\n')) + "\n" + dic);
  return ReadDictionaryWords(dir / "T.aff", dir / "T.dic", true, made);
}

// The lines of words, in order.
std::vector<Text> Sorted(const Text& words) {
  std::vector<Text> lines;
  for (std::size_t start = 0, end; (end = words.find('\n', start)) != Text::npos; start = end + 1) {
    lines.push_back(words.substr(start, end - start));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(DictionaryWords, AreTheWordsWithTheAffixesTheirFlagsAllow) {
  const std::string aff =
      "PFX U Y 1\n"
      "PFX U 0 un .\n"
      "SFX S Y 2\n"
      "SFX S y ies [^aeiou]y\n"
      "SFX S 0 s [aeiou]y\n"
      "SFX D N 1\n"
      "SFX D 0 ed [^y]\n"
      "NEEDAFFIX X\n"
      "NOSUGGEST !\n"
      "REP 1\nREP f ph\n"
      "MAP 1\nMAP aá\n";
  DictionaryWords made;
  ASSERT_TRUE(Made(aff, "pony/SU\nday/SD\nlock/UD\nkind/X\nkindly/!\nCafé\nx-ray\n", made));
  // day takes ed nowhere (it ends in y), lock takes un and ed but not
  // both (ed has no cross product); kind comes with an affix alone, and
  // kindly and x-ray never.
  EXPECT_EQ(Sorted(made.Words),
            (std::vector<Text>{"Café", "day", "days", "lock", "locked", "ponies", "pony", "unlock",
                               "unponies", "unpony"}));
  EXPECT_EQ(made.Replacements, (std::vector<std::pair<Text, Text>>{{"f", "ph"}}));
  EXPECT_EQ(made.Related, std::vector<Text>{"a\xC3\xA1"});
}

TEST(DictionaryWords, NoneWhereTheAffixesMakeWordsOtherwise) {
  for (const char* aff :
       {"COMPOUNDFLAG X\n", "FLAG long\n", "SFX A Y 1\nSFX A 0 s/B .\n", "IGNORE x\n"}) {
    DictionaryWords made;
    EXPECT_FALSE(Made(aff, "foo/X\n", made)) << aff;
    EXPECT_TRUE(made.Words.empty()) << aff;
  }
}

// The character set as Hunspell reads it: the SET line's, wherever it
// stands, after a byte order mark too; ISO8859-1 when there is none.
TEST(DictionaryWords, CharsetIsTheSetLines) {
  testing::ScratchDir dir;
  for (const auto& [aff, charset] : {std::pair<std::string, Text>{"SET UTF-8\n", "UTF-8"},
                                     {"\xEF\xBB\xBFSET UTF-8\n", "UTF-8"},
                                     {"# words\nTRY abc\nSET  ISO8859-15  \n", "ISO8859-15"},
                                     {"SETTING x\nTRY abc\n", "ISO8859-1"},
                                     {"", "ISO8859-1"}}) {
    dir.Write("T.aff", aff);
    EXPECT_EQ(AffixCharset(dir / "T.aff"), charset) << aff;
  }
  EXPECT_EQ(AffixCharset(dir / "none.aff"), "");
}

}  // namespace
}  // namespace quorvane
