#include "host/folder_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "scratch.h"

namespace quorvane {
namespace {

using Names = std::vector<Text>;

class FolderIndexTest : public ::testing::Test {
 protected:
  FolderIndexTest() {
    mkdir((Dir / "Sub").c_str(), 0755);
    Dir.Write("Sub/foo.bas", "");
    Dir.Write("Sub/Twin.bas", "");
    Dir.Write("Sub/twin.bas", "");
  }
  Names Matching(const Text& folder, const Text& name) {
    return EntriesMatching(Index, Dir / folder, name);
  }
  testing::ScratchDir Dir;
  FolderIndex Index;
};

TEST_F(FolderIndexTest, FindsEntriesIgnoringCase) {
  EXPECT_EQ(Matching("Sub/", "FOO.BAS"), Names{"foo.bas"});
  EXPECT_EQ(Matching("Sub/", "foo.bas"), Names{"foo.bas"});
  EXPECT_EQ(Matching("Sub/", "TWIN.BAS"), (Names{"Twin.bas", "twin.bas"}));
  EXPECT_EQ(Matching("Sub/", "NONE.BAS"), Names{});
  EXPECT_EQ(Matching("None/", "FOO.BAS"), Names{});
}

// The folder is listed once: what appears later is known only when told.
TEST_F(FolderIndexTest, ListsEachFolderOnceAndLearnsWhatTheRunCreates) {
  EXPECT_EQ(Matching("Sub/", "NEW.SPL"), Names{});
  Dir.Write("Sub/new.SPL", "");
  Dir.Write("Sub/other.SPL", "");
  EXPECT_EQ(Matching("Sub/", "NEW.SPL"), Names{});
  NoteCreated(Index, Dir / "Sub/new.SPL");
  NoteCreated(Index, Dir / "Sub/new.SPL");  // told twice, kept once
  EXPECT_EQ(Matching("Sub/", "NEW.SPL"), Names{"new.SPL"});
  EXPECT_EQ(Matching("Sub/", "OTHER.SPL"), Names{});
}

TEST_F(FolderIndexTest, ACreatedCaseTwinMakesTheNameAmbiguous) {
  EXPECT_EQ(Matching("Sub/", "FOO.BAS"), Names{"foo.bas"});
  Dir.Write("Sub/FOO.bas", "");
  NoteCreated(Index, Dir / "Sub/FOO.bas");
  EXPECT_EQ(Matching("Sub/", "foo.BAS"), (Names{"FOO.bas", "foo.bas"}));
}

// One folder under two spellings has one listing.
TEST_F(FolderIndexTest, SpellingsOfOneFolderShareItsListing) {
  EXPECT_EQ(Matching("Sub/", "NEW.SPL"), Names{});
  Dir.Write("Sub/new.SPL", "");
  NoteCreated(Index, Dir / "Sub/new.SPL");
  EXPECT_EQ(Matching("Sub/../Sub/", "NEW.SPL"), Names{"new.SPL"});
  EXPECT_EQ(Matching("./Sub//", "New.Spl"), Names{"new.SPL"});
}

TEST_F(FolderIndexTest, AFolderNotYetListedIsListedWithTheCreatedFile) {
  Dir.Write("Sub/new.SPL", "");
  NoteCreated(Index, Dir / "Sub/new.SPL");
  EXPECT_EQ(Matching("Sub/", "NEW.SPL"), Names{"new.SPL"});
}

TEST(FolderIndex, TheCurrentFolderIsTheEmptyPath) {
  FolderIndex index;
  testing::ScratchDir dir;
  dir.Write("Here.bas", "");
  const std::string back = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(EntriesMatching(index, "", "HERE.BAS"), Names{"Here.bas"});
  dir.Write("Made.SPL", "");
  NoteCreated(index, "Made.SPL");
  EXPECT_EQ(EntriesMatching(index, "./", "made.spl"), Names{"Made.SPL"});
  std::filesystem::current_path(back);
}

}  // namespace
}  // namespace quorvane
