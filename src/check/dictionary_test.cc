#include "check/dictionary.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

const Text kTestFolder = QUORVANE_TEST_DICTIONARY_DIR;

TEST(DictionaryFolders, DicpathFirstThenTheSystemFolders) {
  const std::vector<Text> system = {"/usr/share/hunspell", "/usr/share/myspell",
                                    "/usr/share/myspell/dicts"};
  EXPECT_EQ(DictionaryFolders(""), system);
  std::vector<Text> with = {"/a", "b/c"};
  with.insert(with.end(), system.begin(), system.end());
  EXPECT_EQ(DictionaryFolders("/a::b/c:"), with);
}

TEST(FindDictionary, TakesTheFirstFolderWithBothFiles) {
  DictionaryFiles found;
  std::vector<Text> looked;
  const std::vector<Text> folders = {"/nonexistent", kTestFolder, "/usr/share/hunspell"};
  ASSERT_TRUE(FindDictionary("qv_TEST", folders, found, looked));
  EXPECT_EQ(found.Affixes, kTestFolder + "/qv_TEST.aff");
  EXPECT_EQ(found.Words, kTestFolder + "/qv_TEST.dic");
  EXPECT_EQ(looked, (std::vector<Text>{"/nonexistent", kTestFolder}));

  EXPECT_FALSE(FindDictionary("xx_XX", folders, found, looked));
  EXPECT_EQ(looked, folders);
}

TEST(FindDictionary, ALanguageWithASlashIsAPath) {
  DictionaryFiles found;
  std::vector<Text> looked;
  ASSERT_TRUE(FindDictionary(kTestFolder + "/qv_TEST", {}, found, looked));
  EXPECT_EQ(found.Words, kTestFolder + "/qv_TEST.dic");
  EXPECT_FALSE(FindDictionary(kTestFolder, {kTestFolder}, found, looked));
  EXPECT_EQ(looked.size(), 1u);
}

}  // namespace
}  // namespace quorvane
