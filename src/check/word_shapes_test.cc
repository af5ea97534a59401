#include "check/word_shapes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "check/known_words.h"
#include "check/speller.h"
#include "scratch.h"

namespace quorvane {
namespace {

struct Dictionary {
  const char* Affixes;
  const char* Words;  // without the count line
};

// The dictionary written into dir as T.aff and T.dic.
DictionaryFiles WriteDictionary(const testing::ScratchDir& dir, const Dictionary& dictionary) {
  const std::string words = dictionary.Words;
  dir.Write("T.aff", std::string("SET UTF-8\n") + dictionary.Affixes);
  dir.Write("T.dic", std::to_string(std::count(words.begin(), words.end(), '\n')) + "\n" + words);
  return {dir / "T.aff", dir / "T.dic"};
}

// Each word Hunspell knows here has no shape of a prefix, the start of a
// word of the .dic and a suffix: the shapes say that any word may be one.
TEST(WordShapes, WhereHunspellMakesWordsOfOtherShapesAnyWordMayBeOne) {
  struct Case {
    Dictionary Files;
    const char* Word;
  };
  const Case cases[] = {
      {{"COMPOUNDFLAG X\n", "foo/X\nbar/X\n"}, "foobar"},
      {{"COMPOUNDBEGIN B\nCOMPOUNDEND E\n", "foo/B\nbar/E\n"}, "foobar"},
      {{"COMPOUNDMIN 1\nCOMPOUNDRULE 1\nCOMPOUNDRULE AB\n", "foo/A\nbar/B\n"}, "foobar"},
      {{"FLAG long\nCOMPOUNDRULE 1\nCOMPOUNDRULE (aa)(bb)\n", "foo/aa\nbar/bb\n"}, "foobar"},
      {{"AF 2\nAF A\nAF B\nCOMPOUNDRULE 1\nCOMPOUNDRULE AB\n", "foo/1\nbar/2\n"}, "foobar"},
      {{"SFX A Y 1\nSFX A 0 s/B .\nSFX B Y 1\nSFX B 0 ly .\n", "foo/A\n"}, "foosly"},
      {{"PFX A Y 1\nPFX A f g .\n", "foo/A\n"}, "goo"},
      {{"IGNORE x\n", "foo\n"}, "fxoo"},
      {{"ICONV 1\nICONV x o\n", "foo\n"}, "fxo"},
      {{"BREAK 1\nBREAK z\n", "foo\nbar\n"}, "foozbar"},
  };
  for (const Case& c : cases) {
    testing::ScratchDir dir;
    const DictionaryFiles files = WriteDictionary(dir, c.Files);
    EXPECT_TRUE(Speller(files).KnowsOnce(c.Word)) << c.Files.Affixes;
    EXPECT_TRUE(WordShapes(files).MayBeAWord(c.Word)) << c.Files.Affixes;
  }
}

// Affixes, a strip among them, words in capitals, a compound rule of
// numbers (after the count of rules, 2, which is also the flag of a
// suffix) and a conversion of the apostrophe: the shapes are known, and
// rule out what Hunspell does not know.
TEST(WordShapes, RuleOutWhatHasNoShapeOfAWord) {
  testing::ScratchDir dir;
  const DictionaryFiles files = WriteDictionary(
      dir, {"ICONV 1\nICONV \xE2\x80\x99 '\nCOMPOUNDMIN 1\nONLYINCOMPOUND c\nCOMPOUNDRULE 2\n"
            "COMPOUNDRULE n*1t\nCOMPOUNDRULE n*mp\nBREAK 3\nBREAK -\nBREAK ^-\nBREAK -$\n"
            "PFX U Y 1\nPFX U 0 un .\nSFX S Y 2\nSFX S y ies [^aeiou]y\nSFX S 0 s [^y]\n"
            "SFX T Y 1\nSFX T 0 's .\nSFX 2 Y 1\nSFX 2 0 ed .\n",
            "carry/US\nfoo/S\nbar\nParis/T\n1/n1\n2/nm\n1th/tc\n1st/p\nwalk/2\n"});
  Speller speller(files);
  const WordShapes shapes(files);
  for (const char* known : {"carry", "carries", "uncarries", "foos", "bar", "uncarry", "walked"}) {
    EXPECT_TRUE(speller.KnowsOnce(known)) << known;
    EXPECT_TRUE(shapes.MayBeAWord(known)) << known;
  }
  // A word with capitals is ruled out in lower case, and known in any.
  for (const char* known : {"Paris", "PARIS", "Carries", "UNCARRY", "Paris's"})
    EXPECT_TRUE(speller.KnowsOnce(known)) << known;
  EXPECT_FALSE(speller.KnowsOnce("Parisx"));
  // Flags, conditions and letter case are not looked at: these may be.
  for (const char* word : {"paris", "unparis", "unbars", "carrys"}) {
    EXPECT_FALSE(speller.KnowsOnce(word)) << word;
    EXPECT_TRUE(shapes.MayBeAWord(word)) << word;
  }
  const char* const unknown_words[] = {"foobar", "barfoo", "carryfoo", "carri",  "uncar",
                                       "uncarx", "foosy",  "zzz",      "unun",   "parisx",
                                       "fo",     "s",      "unfo",     "barries"};
  for (const char* unknown : unknown_words) {
    EXPECT_FALSE(speller.KnowsOnce(unknown)) << unknown;
    EXPECT_FALSE(shapes.MayBeAWord(unknown)) << unknown;
  }
  for (const char* other : {"Foobar", "foo-bar", "11th"})
    EXPECT_TRUE(shapes.MayBeAWord(other)) << other;
}

// An affix of capitals makes words of a dictionary's words in any case.
TEST(WordShapes, AffixesOfCapitalsMakeWordsInLowerCaseToo) {
  testing::ScratchDir dir;
  const DictionaryFiles files =
      WriteDictionary(dir, {"SFX A Y 1\nSFX A 0 S .\nPFX B Y 1\nPFX B 0 X .\n", "foo/AB\n"});
  Speller speller(files);
  for (const char* known : {"fooS", "Xfoo", "XfooS"})
    EXPECT_TRUE(speller.KnowsOnce(known)) << known;
  EXPECT_TRUE(WordShapes(files).MayBeAWord("xfoos"));
}

// A word is surely known only as the .dic writes it, in lower case, alone
// and without a flag that keeps it from standing alone or in capitals.
TEST(WordShapes, SurelyKnowOnlyPlainWordsInLowerCase) {
  struct Case {
    Dictionary Files;
    const char* Word;
    bool Sure;
  };
  const char* const kFlags = "ONLYINCOMPOUND c\nKEEPCASE K\nNEEDAFFIX N\nSFX S Y 1\nSFX S 0 s .\n";
  const char* const kWords = "qux/S\nfoo/c\nbar/K\nbaz/N\nZap\nwho dunit\nyes\tpo:adv\n";
  const Case cases[] = {
      {{kFlags, kWords}, "qux", true},
      {{kFlags, kWords}, "Qux", true},
      {{kFlags, kWords}, "QUX", true},
      {{kFlags, kWords}, "yes", true},
      {{kFlags, kWords}, "qUx", false},
      {{kFlags, kWords}, "quxs", false},
      {{kFlags, kWords}, "foo", false},
      {{kFlags, kWords}, "bar", false},
      {{kFlags, kWords}, "BAR", false},
      {{kFlags, kWords}, "baz", false},
      {{kFlags, kWords}, "zap", false},
      {{kFlags, kWords}, "Zap", false},
      {{kFlags, kWords}, "who", false},
      {{"ONLYINCOMPOUND c\n", "qux\nqux/c\n"}, "qux", false},
      {{"FORBIDDENWORD F\n", "qux\n"}, "qux", false},
      {{"LANG tr_TR\n", "qux\n"}, "QUX", false},
      {{"FLAG long\n", "qux\n"}, "qux", false},
      {{"COMPOUNDFLAG X\n", "qux\n"}, "qux", false},
  };
  for (const Case& c : cases) {
    testing::ScratchDir dir;
    const DictionaryFiles files = WriteDictionary(dir, c.Files);
    EXPECT_EQ(WordShapes(files).IsSurelyAWord(c.Word), c.Sure) << c.Word << " " << c.Files.Words;
    if (c.Sure) {
      EXPECT_TRUE(Speller(files).KnowsOnce(c.Word)) << c.Word;
    }
  }
}

TEST(WordShapes, ADictionaryThatCannotBeReadLeavesEveryWordOpen) {
  testing::ScratchDir dir;
  const WordShapes shapes({dir / "none.aff", dir / "none.dic"});
  EXPECT_TRUE(shapes.MayBeAWord("zzz"));
}

// The words the guard of compounds asks about, made of a few of each kind:
// compounds, their typos, plain words with affixes and their typos, each
// with every word one letter off it, and random strings.
std::vector<Text> AskedWords() {
  const char* const seeds[] = {
      "fullscreen", "menuitem",  "toolbar",    "toolboar",     "keyboard",       "database",
      "filename",   "hiscore",   "gameover",   "randonly",     "overides",       "whitspace",
      "conntest",   "beetween",  "unreadable", "reprogrammed", "disconnections", "happiness",
      "carries",    "uncovered", "players",    "prewritten",   "nonexistent",    "interactive",
      "printing",   "colours",   "subroutine", "highscores",   "countdown",      "spaceship",
      "starfield",  "textbox",   "inputs",     "outputting",   "mistyped",       "quickly",
      "realities",  "relived",   "proactive",  "decoded",      "cons",           "ability",
      "sharpens",   "heaviest",  "twentieth",  "dishonest",    "inflation",      "entries",
      "wavering"};
  std::vector<Text> words;
  for (const Text seed : seeds) {
    words.push_back(seed);
    for (std::size_t at = 0; at < seed.size(); ++at) words.push_back(Text(seed).erase(at, 1));
    for (std::size_t at = 0; at + 1 < seed.size(); ++at) {
      Text swapped = seed;
      std::swap(swapped[at], swapped[at + 1]);
      words.push_back(swapped);
    }
    for (std::size_t at = 0; at <= seed.size(); ++at) {
      for (char letter = 'a'; letter <= 'z'; ++letter)
        words.push_back(Text(seed).insert(at, 1, letter));
    }
    for (std::size_t at = 0; at < seed.size(); ++at) {
      for (char letter = 'a'; letter <= 'z'; ++letter)
        words.push_back(Text(seed).replace(at, 1, 1, letter));
    }
  }
  std::mt19937 random(20261231);
  for (int i = 0; i < 3000; ++i) {
    Text word(2 + random() % 11, 'a');
    for (char& letter : word) letter = static_cast<char>('a' + random() % 26);
    words.push_back(word);
  }
  return words;
}

bool HasSystemDictionary() { return !testing::ReadFile("/usr/share/hunspell/en_US.aff").empty(); }

const DictionaryFiles kSystemDictionary{"/usr/share/hunspell/en_US.aff",
                                        "/usr/share/hunspell/en_US.dic"};

// A word Hunspell knows always has a shape of a word: so asking Hunspell
// only about those changes no answer. Both English dictionaries the check
// uses unless told.
TEST(WordShapes, EveryWordTheSystemDictionaryKnowsHasAShapeOfAWord) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  const DictionaryFiles british{"/usr/share/hunspell/en_GB.aff", "/usr/share/hunspell/en_GB.dic"};
  for (const DictionaryFiles& files : {kSystemDictionary, british}) {
    if (testing::ReadFile(files.Affixes).empty()) continue;
    Speller speller(files);
    const WordShapes shapes(files);
    std::size_t known = 0;
    std::size_t ruled_out = 0;
    for (const Text& word : AskedWords()) {
      const bool may = shapes.MayBeAWord(word);
      ruled_out += !may;
      if (!speller.KnowsOnce(word)) continue;
      ++known;
      EXPECT_TRUE(may) << word << " " << files.Words;
    }
    EXPECT_GT(known, 400u) << files.Words;        // the test asks about many known words
    EXPECT_GT(ruled_out, 20000u) << files.Words;  // and the shapes rule out most others
  }
}

// A Speller of the dictionary whose shapes are not read: Hunspell answers
// every word (an IGNORE of a sign no word holds changes none of its
// answers).
DictionaryFiles Unshaped(const testing::ScratchDir& dir, const DictionaryFiles& files) {
  dir.Write("unshaped.aff", testing::ReadFile(files.Affixes) + "\nIGNORE \xC2\xA7\n");
  return {dir / "unshaped.aff", files.Words};
}

// Every word the shapes call surely known, Hunspell knows: each word of
// the .dic (every fifth line) and the words the guards ask about, in lower
// case, with a capital first and in capitals.
TEST(WordShapes, HunspellKnowsEveryWordTheyCallSurelyKnown) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  const DictionaryFiles british{"/usr/share/hunspell/en_GB.aff", "/usr/share/hunspell/en_GB.dic"};
  for (const DictionaryFiles& files : {kSystemDictionary, british}) {
    if (testing::ReadFile(files.Affixes).empty()) continue;
    testing::ScratchDir dir;
    Speller hunspell(Unshaped(dir, files));
    const WordShapes shapes(files);
    std::vector<Text> words = AskedWords();
    const std::string dic = testing::ReadFile(files.Words);
    std::size_t line = 0;
    for (std::size_t at = 0; at < dic.size(); at = dic.find('\n', at) + 1, ++line) {
      if (line % 5 == 0) words.push_back(dic.substr(at, dic.find_first_of("/\t\n", at) - at));
      if (dic.find('\n', at) == std::string::npos) break;
    }
    std::size_t sure = 0;
    for (const Text& word : words) {
      Text capital = word;
      Text capitals = word;
      if (!capital.empty()) capital[0] = static_cast<char>(std::toupper(capital[0]));
      for (char& byte : capitals) byte = static_cast<char>(std::toupper(byte));
      for (const Text& form : {word, capital, capitals}) {
        if (!shapes.IsSurelyAWord(form)) continue;
        ++sure;
        EXPECT_TRUE(hunspell.KnowsOnce(form)) << form << " " << files.Words;
      }
    }
    EXPECT_GT(sure, 10000u) << files.Words;
  }
}

// The guard of compounds, which asks Hunspell only about words of a shape,
// answers as the same guard with a dictionary whose shapes are not read
// (an IGNORE of a sign no word holds changes none of Hunspell's answers).
// Each shard asks an eighth of the words, so that the shards run at once.
class GuardOfCompounds : public ::testing::TestWithParam<int> {};

constexpr int kGuardShards = 8;

TEST_P(GuardOfCompounds, AnswersAsWithoutTheShapes) {
  if (!HasSystemDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  testing::ScratchDir dir;
  const DictionaryFiles unshaped = Unshaped(dir, kSystemDictionary);
  ASSERT_TRUE(WordShapes(unshaped).MayBeAWord("zzzzqx"));
  Speller shaped_speller(kSystemDictionary);
  Speller unshaped_speller(unshaped);
  const AcceptedWords listed;
  std::size_t compounds = 0;
  const std::vector<Text> asked = AskedWords();
  for (std::size_t i = GetParam(); i < asked.size(); i += kGuardShards) {
    const Text& word = asked[i];
    const bool compound = IsCompound(word, shaped_speller, listed);
    compounds += compound;
    EXPECT_EQ(compound, IsCompound(word, unshaped_speller, listed)) << word;
  }
  EXPECT_GT(compounds, 100u / kGuardShards);  // over 100 in all
}

INSTANTIATE_TEST_SUITE_P(WordShapes, GuardOfCompounds, ::testing::Range(0, kGuardShards));

}  // namespace
}  // namespace quorvane
