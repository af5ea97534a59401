/*
 * Runs Suggester end to end, from dictionary files to ranked candidates. The ranking tests share
 * one suggester over the installed en_US dictionary and skip where its files are missing. The rest
 * write small dictionaries to a scratch folder, so their results depend on nothing installed. The
 * cache tests build several suggesters over the same files and tell from Kept() and the folder's
 * contents whether the tables were made, read or written.
 */
#include "suggest/suggester.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>

#include "host/small_files.h"
#include "scratch.h"

namespace quorvane {
namespace {

const Text kAffixes = "/usr/share/hunspell/en_US.aff";
const Text kWords = "/usr/share/hunspell/en_US.dic";

// A missing path and one that is not a regular file both count as not installed. The size is asked
// for only because the call returns it.
bool Installed(const Text& path) {
  bool regular = false;
  std::uint64_t size = 0;
  return ExamineFile(path, regular, size) == 0 && regular;
}

// The real en_US dictionary and word lists, read once for the tests.
Suggester& EnglishSuggester() {
  // Made at the first call, so a run that skips the English tests never reads the dictionary. It
  // is given no cache folder, so its tables are made in each run. Callers check EnglishInstalled()
  // first.
  static Suggester suggester({{kAffixes, kWords, true}}, DefaultCommonWords());
  return suggester;
}

// Only the first of the default lists is looked for; the English tests also run where the others
// are absent.
bool EnglishInstalled() {
  return Installed(kAffixes) && Installed(kWords) && Installed(DefaultCommonWords().front().Path);
}

// Each misspelling gets its word first, for the reason given.
TEST(Suggester, RanksAsPeopleMistype) {
  if (!EnglishInstalled()) GTEST_SKIP() << "hunspell-en-us or wamerican-small is not installed";
  struct Case {
    const char* Typed;
    const char* First;
    const char* Why;
  };
  // Many rows pit two words equally near against each other, so the ranking decides, not the
  // distance: "whn" becomes "when" by one added letter and "who" by one changed letter.
  const Case cases[] = {
      {"wrold", "world", "a swap of neighbours"},
      {"recieve", "receive", "a swap of neighbours"},
      {"dawing", "drawing", "a letter left out (not dating)"},
      {"whn", "when", "a letter left out (not who)"},
      {"bulet", "bullet", "a doubled letter typed once (not bluet)"},
      {"quiting", "quitting", "a doubled letter typed once (not quoting)"},
      {"helllo", "hello", "a letter typed twice"},
      {"seperate", "separate", "a vowel for a vowel"},
      {"definately", "definitely", "a vowel for a vowel (not defiantly)"},
      {"sxore", "score", "a key for its neighbour (not shore)"},
      {"teh", "the", "the common word (not ten or tea)"},
      {"enemey", "enemy", "the common word (not enema)"},
      {"inh", "in", "one of the hundred most common words (not inn)"},
      {"tje", "the", "one of the hundred most common words (not tie)"},
      {"telefone", "telephone", "the word that sounds alike"},
      {"nolledge", "knowledge", "the word that sounds alike"},
      {"Teh", "The", "the case kept"},
      {"TEH", "THE", "the case kept"},
      {"monday", "Monday", "the dictionary's capital"},
      {"paris", "Paris", "the dictionary's capital"},
      {"amerika", "America", "the dictionary's capital"},
      {"winll", "will", "one letter of a double is extra, not both (not win)"},
      {"ESLL", "SELL", "a word, not an abbreviation in capitals (not ESL)"},
      {"highscore", "high score", "two words where no single word is within reach"},
  };
  for (const Case& c : cases) {
    const std::vector<Text> candidates = EnglishSuggester().Candidates(c.Typed, {});
    // front() of an empty vector is undefined, so an empty answer ends the test here, while a
    // wrong first word lets the other rows run.
    ASSERT_FALSE(candidates.empty()) << c.Typed;
    EXPECT_EQ(candidates.front(), c.First) << c.Typed << ": " << c.Why;
  }
}

TEST(Suggester, PrefersTheProgramsOwnWords) {
  if (!EnglishInstalled()) GTEST_SKIP() << "hunspell-en-us or wamerican-small is not installed";
  // "player" is one added letter away and "plier" one changed letter, so both are within reach and
  // own alone turns the order.
  EXPECT_EQ(EnglishSuggester().Candidates("plyer", {}).front(), "player");
  const OwnWords own = [](std::string_view word) { return word == "plier"; };
  EXPECT_EQ(EnglishSuggester().Candidates("plyer", own).front(), "plier");
  // The three calls share the lower-case word "plyer", so a ranking remembered from the first must
  // not settle the later ones. own is asked about "plier", and the capital typed is put back
  // afterwards.
  EXPECT_EQ(EnglishSuggester().Candidates("Plyer", own).front(), "Plier");
}

// A word beyond two edits that sounds alike is a candidate; two words
// come after every single word within reach.
TEST(Suggester, ReachesSoundsAndSplitsLast) {
  if (!EnglishInstalled()) GTEST_SKIP() << "hunspell-en-us or wamerican-small is not installed";
  std::vector<Text> candidates = EnglishSuggester().Candidates("fisics", {});
  // "physics" is three edits from "fisics" (f to p, h added, i to y), past the two that
  // WordIndex::Near allows. Its place in the list is left open.
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), "physics"), candidates.end());
  candidates = EnglishSuggester().Candidates("youwin", {});
  const auto split = std::find(candidates.begin(), candidates.end(), "you win");
  ASSERT_NE(split, candidates.end());
  // Some single word has to come before the split, or the loop below would show nothing about the
  // order.
  EXPECT_NE(split, candidates.begin());
  for (auto after = split; after != candidates.end(); ++after) {
    EXPECT_NE(after->find(' '), Text::npos) << *after << " after a split";
  }
}

TEST(Suggester, TakesWordsOfLettersAndApostrophes) {
  for (const char* word : {"word", "Word", "don't", "x"})
    EXPECT_TRUE(Suggester::Takes(word)) << word;
  // An apostrophe may stand inside a word but not begin it, and the two bytes of a UTF-8 accented
  // letter are not ASCII letters.
  for (const char* word : {"", "'word", "w0rd", "caf\xC3\xA9", "two words"}) {
    EXPECT_FALSE(Suggester::Takes(word)) << word;
  }
}

TEST(Suggester, NoneWithoutADictionaryItCanMake) {
  Suggester none({}, {});
  EXPECT_FALSE(none.Usable());
  // Candidates may be called on a suggester that is not usable, and gives an empty list.
  EXPECT_TRUE(none.Candidates("wrold", {}).empty());
}

// Of words alike in all else, the one a list of words by frequency ranks
// higher comes first; the other lists of its file are not read.
TEST(Suggester, RanksTheMoreFrequentWordFirst) {
  testing::ScratchDir dir;
  dir.Write("T.aff", "SET UTF-8\n");
  // Each word is one changed vowel from "cxt", and no list raises a tier, so the frequency is left
  // to decide.
  dir.Write("T.dic", "3\ncat\ncot\ncut\n");
  const std::vector<SuggestionDictionary> dictionaries = {{dir / "T.aff", dir / "T.dic", true}};
  for (const auto& [lists, first] :
       {std::pair{"    \"words\": \"cut,cat\",\n", "cut"},
        std::pair{"    \"words\": \"cot,cut\",\n", "cot"},
        std::pair{"    \"other\": \"cot\",\n    \"words\": \"cat\",\n", "cat"}}) {
    // Each round replaces the file, and the suggester made next has no cache, so nothing carries
    // over from the round before.
    dir.Write("ranked", std::string("LISTS = {\n") + lists + "}\n");
    Suggester suggester(dictionaries, {{dir / "ranked", 0, {"words"}}});
    const std::vector<Text> candidates = suggester.Candidates("cxt", {});
    ASSERT_EQ(candidates.size(), 3u) << lists;
    EXPECT_EQ(candidates.front(), first) << lists;
  }
}

// The tables a run makes are kept in the cache, and a later run reads
// them; a dictionary changed since, or a file that is not whole, makes
// them again, and the file is replaced.
TEST(Suggester, KeepsItsTablesInTheCache) {
  testing::ScratchDir dir;
  // The suffix rule strips nothing and adds s to any word flagged S, so "world/S" also gives
  // "worlds", the word expected below.
  const std::string aff = "SET UTF-8\nREP 1\nREP f ph\nSFX S Y 1\nSFX S 0 s .\n";
  dir.Write("T.aff", aff);
  dir.Write("T.dic", "3\nworld/S\nword/S\nphone\n");
  dir.Write("common", "word\n");
  const std::vector<SuggestionDictionary> dictionaries = {{dir / "T.aff", dir / "T.dic", true}};
  dir.Write("ranked", "LISTS = {\n    \"words\": \"phone,worlds\",\n}\n");
  const std::vector<CommonWords> common = {{dir / "common", 4, {}}, {dir / "ranked", 0, {"words"}}};
  // The 0 is FewestWords: with the default of 20000, tables this small would not be kept.
  const SuggestionCache cache = {dir / "cache/quorvane", 0};
  const auto made = [&] { return Suggester(dictionaries, common, cache); };
  std::vector<Text> first;
  {
    Suggester maker = made();
    EXPECT_FALSE(maker.Kept());
    first = maker.Candidates("wrolds", {});
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "worlds");
  }
  std::map<std::string, std::string> files = dir.Snapshot();
  std::string kept_name;
  for (const auto& [name, bytes] : files) {
    // The rest of the file's name is left to the suggester, so it is found by its prefix.
    if (name.starts_with("cache/quorvane/suggestions-")) kept_name = name;
  }
  ASSERT_FALSE(kept_name.empty());
  {
    Suggester reader = made();
    EXPECT_TRUE(reader.Kept());
    EXPECT_EQ(reader.Candidates("wrolds", {}), first);
    EXPECT_EQ(reader.Candidates("fone", {}).front(), "phone");  // REP kept
    EXPECT_EQ(reader.Candidates("wrod", {}).front(), "word");   // tiers kept
  }
  const std::string whole = dir.Read(kept_name);
  // Cut short, another file, and numbers that lead outside the arrays (at
  // the end, among the sound keys; in the middle, among the buckets).
  const auto overwritten = [&whole](std::size_t at) {
    return whole.substr(0, at) + std::string(64, '\xFF') + whole.substr(at + 64);
  };
  for (const std::string& broken :
       {whole.substr(0, whole.size() - 8), whole.substr(0, 40), std::string("garbage"),
        overwritten(whole.size() - 64), overwritten(whole.size() / 2)}) {
    dir.Write(kept_name, broken);
    Suggester remade = made();
    EXPECT_FALSE(remade.Kept()) << broken.size();
    EXPECT_EQ(remade.Candidates("wrolds", {}), first);
    // Compared byte for byte, so making the tables twice from the same files must give identical
    // bytes.
    EXPECT_EQ(dir.Read(kept_name), whole);
  }
  dir.Write("T.dic", "4\nworld/S\nword/S\nphone\nwolds\n");
  Suggester changed = made();
  EXPECT_FALSE(changed.Kept());
  EXPECT_EQ(changed.Candidates("wolsd", {}).front(), "wolds");  // a word now
  // The suggester made just above has already written its new tables, so the next one reads them.
  EXPECT_TRUE(made().Kept());
}

// Made for a later write, the tables wait for KeepMade; asked to stop,
// the making leaves no suggester to use, and writes nothing.
TEST(Suggester, KeepsLaterOrStops) {
  testing::ScratchDir dir;
  dir.Write("T.aff", "SET UTF-8\n");
  dir.Write("T.dic", "2\nworld\nword\n");
  const std::vector<SuggestionDictionary> dictionaries = {{dir / "T.aff", dir / "T.dic", true}};
  const SuggestionCache cache = {dir / "cache", 0, true};
  // Counts whatever lies under the cache folder, so a leftover temporary file would show too; a
  // folder not yet made counts 0.
  const auto kept = [&dir] {
    const std::map<std::string, std::string> files = dir.Snapshot();
    return std::count_if(files.begin(), files.end(),
                         [](const auto& file) { return file.first.starts_with("cache/"); });
  };
  // Set before the making begins, so the outcome does not hang on the timing of threads.
  const std::atomic<bool> stop = true;
  const Suggester stopped(dictionaries, {}, cache, &stop);
  EXPECT_FALSE(stopped.Usable());
  // With no tables made, KeepMade must do nothing.
  stopped.KeepMade();
  EXPECT_EQ(kept(), 0);
  Suggester later(dictionaries, {}, cache);
  ASSERT_TRUE(later.Usable());
  // The tables answer from memory before they are written.
  EXPECT_EQ(later.Candidates("wrold", {}).front(), "world");
  EXPECT_EQ(kept(), 0);
  later.KeepMade();
  EXPECT_EQ(kept(), 1);
  // KeepLater puts off only the writing; a kept file is still read at once.
  EXPECT_TRUE(Suggester(dictionaries, {}, cache).Kept());
}

}  // namespace
}  // namespace quorvane
