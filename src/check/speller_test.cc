#include "check/speller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scratch.h"
#include "suggest/suggester.h"

namespace quorvane {
namespace {

const Text kTestFolder = QUORVANE_TEST_DICTIONARY_DIR;

DictionaryFiles TestDictionary() {
  return {kTestFolder + "/qv_TEST.aff", kTestFolder + "/qv_TEST.dic"};
}

// With the shapes of the dictionary's words read too (they are, once a run
// has asked about enough unknown words), which rule words out before
// Hunspell is asked, in any case.
TEST(Speller, LeavesLetterCaseAndAffixesToHunspell) {
  const std::pair<std::string_view, bool> cases[] = {
      {"hello", true},
      {"HELLO", true},
      {"Hello", true},
      {"helo", false},
      {"worlds", true},
      {"WORLDS", true},
      {"Quorvane", true},
      {"QUORVANE", true},
      {"quorvane", false},
      {"don't", true},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       true},
      {"caf\xC3\xA9", true},
      {"dont", false},
      {"HELOWORLD", false},
  };
  for (const bool shaped : {false, true}) {
    Speller speller(TestDictionary());
    if (shaped) speller.MayKnow("hello");
    for (int round = 0; round < 2; ++round) {  // the second round is answered from the cache
      for (const auto& [word, known] : cases)
        EXPECT_EQ(speller.Knows(word), known) << word << " " << shaped;
    }
  }
}

TEST(Speller, SuggestsAtMostThree) {
  Speller speller(TestDictionary());
  const std::vector<Text> suggestions = speller.Suggest("helo");
  ASSERT_FALSE(suggestions.empty());
  EXPECT_LE(suggestions.size(), kMostSuggestions);
  EXPECT_EQ(suggestions.front(), "hello");
  // The word one edit away first, then the one two edits away.
  EXPECT_EQ(speller.Suggest("wrlds"), (std::vector<Text>{"worlds", "world"}));
}

// The shapes of the dictionary's words rule out, without Hunspell, what it
// cannot know; what it knows they never do.
TEST(Speller, MayKnowOnlyWhatHasTheShapeOfAWord) {
  Speller speller(TestDictionary());
  for (const char* word : {"hello", "worlds", "programs", "quorvane", "goodbye"}) {
    EXPECT_TRUE(speller.MayKnow(word)) << word;
  }
  for (const char* word : {"helloworld", "worldss", "textprogram", "zzz"}) {
    EXPECT_FALSE(speller.MayKnow(word)) << word;
  }
}

// A dictionary in ISO 8859-1 gets the words in its own set, and gives its
// suggestions back in UTF-8; a word it cannot hold is not in it.
TEST(Speller, SpeaksTheDictionarysCharacterSet) {
  Speller speller({kTestFolder + "/qv_LATIN1.aff", kTestFolder + "/qv_LATIN1.dic"});
  EXPECT_TRUE(speller.Knows("caf\xC3\xA9"));
  EXPECT_TRUE(speller.Knows("CAF\xC3\x89"));
  EXPECT_FALSE(speller.Knows("cafe"));
  EXPECT_FALSE(speller.Knows("caf\xE2\x82\xAC"));  // the euro sign has no place in it
  EXPECT_EQ(speller.Suggest("cafe"), (std::vector<Text>{"caf\xC3\xA9"}));
}

// Every word the tool's own engine ranks is one Hunspell knows: the words
// it makes of the .aff and the .dic are the dictionary's, before the
// speller asks Hunspell about the few it shows.
TEST(Speller, EverySuggestionIsAWordHunspellKnows) {
  const DictionaryFiles english = {"/usr/share/hunspell/en_US.aff",
                                   "/usr/share/hunspell/en_US.dic"};
  if (testing::ReadFile(english.Words).empty()) GTEST_SKIP() << "hunspell-en-us is not installed";
  Speller speller(english);
  Suggester engine({{english.Affixes, english.Words, true}}, DefaultCommonWords());
  ASSERT_TRUE(engine.Usable());
  for (const char* typed : {"wrold", "recieve", "Setings", "ANSER", "unlockd", "happyness",
                            "disconected", "reprogramable", "fisics", "helo", "youwin", "teh"}) {
    const std::vector<Text> candidates = engine.Candidates(typed, {});
    EXPECT_FALSE(candidates.empty()) << typed;
    for (const Text& candidate : candidates) {
      std::size_t start = 0;
      for (std::size_t blank; (blank = candidate.find(' ', start)) != Text::npos;
           start = blank + 1) {
        EXPECT_TRUE(speller.Knows(candidate.substr(start, blank - start)))
            << typed << ": " << candidate;
      }
      EXPECT_TRUE(speller.Knows(candidate.substr(start))) << typed << ": " << candidate;
    }
    for (const Text& shown : speller.Suggest(typed, kMostKeptSuggestions)) {
      EXPECT_NE(std::find(candidates.begin(), candidates.end(), shown), candidates.end())
          << typed << ": " << shown;
    }
  }
}

// A dictionary whose words the tool cannot make (here of compounds) gets
// Hunspell's suggestions: foobar is a compound only Hunspell makes.
TEST(Speller, FallsBackToHunspellWhereTheWordsCannotBeMade) {
  testing::ScratchDir dir;
  dir.Write("T.aff", "SET UTF-8\nTRY abfor\nCOMPOUNDFLAG X\n");
  dir.Write("T.dic", "3\nfoo/X\nbar/X\nhello\n");
  Speller speller({dir / "T.aff", dir / "T.dic"});
  EXPECT_TRUE(speller.Knows("foobar"));
  EXPECT_EQ(speller.Suggest("foobra"), std::vector<Text>{"foobar"});
  EXPECT_EQ(speller.Suggest("helo"), std::vector<Text>{"hello"});
}

}  // namespace
}  // namespace quorvane
