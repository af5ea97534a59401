#include "host/replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "host/named_temporary.h"
#include "scratch.h"

namespace quorvane {
namespace {

using Snapshot = std::map<std::string, std::string>;

void WriteAllOf(Replacement& file, const std::string& bytes) {
  ASSERT_EQ(WriteReplacement(file, bytes), 0);
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(022);
  umask(mask);
  return mask;
}

// Where the open file handle is: its path, " (deleted)" after it when it
// has no name.
std::string WhereIs(int handle) {
  char where[4096] = {};
  const ssize_t length =
      readlink(("/proc/self/fd/" + std::to_string(handle)).c_str(), where, sizeof where - 1);
  return length < 0 ? std::string() : std::string(where, static_cast<std::size_t>(length));
}

// Replaces path with bytes and returns what FinishReplacement said.
int Replace(const std::string& path, const std::string& bytes) {
  Replacement file;
  const int error = BeginReplacement(path, file);
  if (error != 0) return error;
  WriteAllOf(file, bytes);
  return FinishReplacement(file);
}

TEST(Replacement, NewFileGetsTheUsualPermissions) {
  testing::ScratchDir dir;
  EXPECT_EQ(Replace(dir / "x.SPL", "new"), 0);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"x.SPL", "file new"}}));
  EXPECT_EQ(ModeOf(dir / "x.SPL"), 0666 & ~CurrentUmask());
}

TEST(Replacement, OlderFileKeepsItsPermissionsAndHardLinksKeepTheOlderContent) {
  testing::ScratchDir dir;
  dir.Write("x.SPL", "old");
  chmod((dir / "x.SPL").c_str(), 0640);
  link((dir / "x.SPL").c_str(), (dir / "keep.SPL").c_str());
  EXPECT_EQ(Replace(dir / "x.SPL", "new"), 0);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"x.SPL", "file new"}, {"keep.SPL", "file old"}}));
  EXPECT_EQ(ModeOf(dir / "x.SPL"), 0640u);
}

// Until it is finished, the bytes go to a file of their own, with no name,
// in the target's folder, and abandoning it leaves the folder as it was.
TEST(Replacement, AbandonedFileLeavesTheOlderOne) {
  testing::ScratchDir dir;
  dir.Write("x.SPL", "old");
  const Snapshot before = dir.Snapshot();
  Replacement file;
  ASSERT_EQ(BeginReplacement(dir / "x.SPL", file), 0);
  WriteAllOf(file, "partial");
  EXPECT_EQ(WhereIs(file.Handle).rfind(dir.path() + "/", 0), 0u) << WhereIs(file.Handle);
  EXPECT_EQ(testing::ReadFile("/proc/self/fd/" + std::to_string(file.Handle)), "partial");
  EXPECT_EQ(dir.Snapshot(), before);
  AbandonReplacement(file);
  EXPECT_EQ(file.Handle, -1);
  EXPECT_EQ(dir.Snapshot(), before);
}

// A new file has no name until it is complete, so no name ever holds a part
// of it, and abandoning it leaves nothing.
TEST(Replacement, NewFileIsNamedOnlyWhenComplete) {
  testing::ScratchDir dir;
  for (const bool finished : {false, true}) {
    Replacement file;
    ASSERT_EQ(BeginReplacement(dir / "x.SPL", file), 0);
    WriteAllOf(file, "partial");
    EXPECT_EQ(dir.Snapshot(), Snapshot{});
    if (finished) {
      EXPECT_EQ(FinishReplacement(file), 0);
    } else {
      AbandonReplacement(file);
    }
    const Snapshot after = finished ? Snapshot{{"x.SPL", "file partial"}} : Snapshot{};
    EXPECT_EQ(dir.Snapshot(), after);
  }
}

// A file another process puts under the name of a new one while it is
// written is replaced, as an older one is, and never removed by a failure.
TEST(Replacement, NameTakenMeanwhileIsReplacedOrLeftAlone) {
  for (const bool finished : {false, true}) {
    testing::ScratchDir dir;
    Replacement file;
    ASSERT_EQ(BeginReplacement(dir / "x.SPL", file), 0);
    WriteAllOf(file, "new");
    dir.Write("x.SPL", "precious");
    if (finished) {
      EXPECT_EQ(FinishReplacement(file), 0);
    } else {
      AbandonReplacement(file);
    }
    EXPECT_EQ(dir.Snapshot(), (Snapshot{{"x.SPL", finished ? "file new" : "file precious"}}));
  }
}

// The new bytes of a private extract are never readable by another user:
// the new file is the owner's alone until it takes the older one's place.
TEST(Replacement, NewFileIsPrivateUntilInPlace) {
  testing::ScratchDir dir;
  dir.Write("x.SPL", "old");
  chmod((dir / "x.SPL").c_str(), 0644);
  Replacement file;
  ASSERT_EQ(BeginReplacement(dir / "x.SPL", file), 0);
  WriteAllOf(file, "new");
  struct stat info {};
  ASSERT_EQ(fstat(file.Handle, &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(FinishReplacement(file), 0);
  EXPECT_EQ(ModeOf(dir / "x.SPL"), 0644u);
}

// A symbolic link stays a link: the file it leads to is replaced, from a
// temporary file in that file's folder, since a rename cannot cross file
// systems.
TEST(Replacement, SymbolicLinksLeadToTheFileReplaced) {
  testing::ScratchDir dir;
  mkdir((dir / "store").c_str(), 0755);
  mkdir((dir / "new").c_str(), 0755);
  dir.Write("store/x.SPL", "old");
  symlink("store/x.SPL", (dir / "hop.SPL").c_str());
  symlink("hop.SPL", (dir / "x.SPL").c_str());
  symlink("new/made.SPL", (dir / "dangling.SPL").c_str());
  Replacement file;
  ASSERT_EQ(BeginReplacement(dir / "x.SPL", file), 0);
  WriteAllOf(file, "new");
  EXPECT_EQ(WhereIs(file.Handle).rfind(dir / "store/", 0), 0u) << WhereIs(file.Handle);
  EXPECT_EQ(FinishReplacement(file), 0);
  EXPECT_EQ(Replace(dir / "dangling.SPL", "made"), 0);
  EXPECT_EQ(dir.Snapshot(), (Snapshot{{"store", "folder"},
                                      {"store/x.SPL", "file new"},
                                      {"new", "folder"},
                                      {"new/made.SPL", "file made"},
                                      {"hop.SPL", "link to store/x.SPL"},
                                      {"x.SPL", "link to hop.SPL"},
                                      {"dangling.SPL", "link to new/made.SPL"}}));
}

// The system's own links say nothing of their length (or less than they
// hold), so a link is read until it is known to be whole.
TEST(Replacement, LinkLongerThanItsStatedSizeIsReadWhole) {
  testing::ScratchDir dir;
  const std::string folder(100, 'f');
  mkdir((dir / folder).c_str(), 0755);
  dir.Write(folder + "/x.SPL", "old");
  const int open_file = open((dir / folder + "/x.SPL").c_str(), O_RDONLY);
  ASSERT_GE(open_file, 0);
  symlink(("/proc/self/fd/" + std::to_string(open_file)).c_str(), (dir / "x.SPL").c_str());
  EXPECT_EQ(Replace(dir / "x.SPL", "new"), 0);
  close(open_file);
  EXPECT_EQ(dir.Read(folder + "/x.SPL"), "new");
  EXPECT_EQ(dir.Snapshot().size(), 3u);  // the folder, its file, the link
}

TEST(Replacement, DeviceIsWrittenDirectly) {
  Replacement file;
  ASSERT_EQ(BeginReplacement("/dev/null", file), 0);
  EXPECT_EQ(file.Temporary, "");
  WriteAllOf(file, "gone");
  EXPECT_EQ(FinishReplacement(file), 0);
}

// A name taken by someone else, even a link to another file, is never
// opened: the next name, random, is tried.
TEST(Replacement, TakenTemporaryNameIsPassedOver) {
  testing::ScratchDir dir;
  std::vector<std::string> tried;
  Text temporary;
  const int error = TakeTemporaryName(dir / "x.SPL", temporary, [&tried](const Text& name) {
    tried.push_back(name);
    return tried.size() < 3 ? EEXIST : 0;
  });
  ClearPendingTemporary();
  EXPECT_EQ(error, 0);
  ASSERT_EQ(tried.size(), 3u);
  EXPECT_EQ(temporary, tried.back());
  const std::string start = dir / ".x.SPL.quorvane-";
  for (const std::string& name : tried) {
    EXPECT_EQ(name.substr(0, start.size()), start);
    EXPECT_EQ(name.size(), start.size() + 6) << name;
  }
  EXPECT_NE(tried[0], tried[1]);
  EXPECT_NE(tried[1], tried[2]);
}

// Names left by killed runs, or planted, do not stop a replacement.
TEST(Replacement, NamesOfTheNumberedFormDoNotStopIt) {
  testing::ScratchDir dir;
  dir.Write("victim", "keep");
  dir.Write("x.SPL", "old");
  symlink("victim", (dir / ".x.SPL.quorvane-1").c_str());
  for (int i = 2; i <= 100; ++i) dir.Write(".x.SPL.quorvane-" + std::to_string(i), "");
  EXPECT_EQ(Replace(dir / "x.SPL", "new"), 0);
  EXPECT_EQ(dir.Read("x.SPL"), "new");
  EXPECT_EQ(dir.Read("victim"), "keep");
  EXPECT_EQ(dir.Snapshot().size(), 102u);
}

struct RefusedCase {
  const char* What;
  const char* Path;
  int Error;
};

TEST(Replacement, RefusedWithNothingCreated) {
  testing::ScratchDir dir;
  mkdir((dir / "box.SPL").c_str(), 0755);
  symlink("loop.SPL", (dir / "loop.SPL").c_str());
  const Snapshot before = dir.Snapshot();
  const RefusedCase cases[] = {
      {"folder", "box.SPL", EISDIR},
      {"missing folder", "none/x.SPL", ENOENT},
      {"link to itself", "loop.SPL", ELOOP},
  };
  for (const RefusedCase& c : cases) {
    Replacement file;
    EXPECT_EQ(BeginReplacement(dir / c.Path, file), c.Error) << c.What;
    EXPECT_EQ(file.Handle, -1) << c.What;
    EXPECT_EQ(dir.Snapshot(), before) << c.What;
  }
}

TEST(Replacement, TooManyTakenNamesAreRefused) {
  testing::ScratchDir dir;
  int tries = 0;
  Text temporary;
  EXPECT_EQ(TakeTemporaryName(dir / "x.SPL", temporary,
                              [&tries](const Text&) {
                                ++tries;
                                return EEXIST;
                              }),
            EEXIST);
  EXPECT_EQ(tries, 100);
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_ino;
}

struct SameStartCase {
  const char* Older;
  std::vector<std::string> Writes;  // the new bytes, as they are handed over
  bool Kept;                        // whether the older file stays in place
};

// New bytes are compared with the older file first: when they are all of
// it, it stays, hard links and all; the first byte that differs, or an end
// before the older file's, makes the new file, from the bytes so far.
TEST(Replacement, OlderFileStaysWhenTheBytesAreItsOwn) {
  const std::string big(200000, 'b');  // more than one comparison at a time
  const SameStartCase cases[] = {
      {"same", {"sa", "me"}, true},
      {"", {}, true},
      {"", {"x"}, false},
      {"longer", {"long"}, false},
      {"short", {"short", "er"}, false},
      {"abcdef", {"abcxef"}, false},
      {"", {big, big}, false},
  };
  for (const SameStartCase& c : cases) {
    testing::ScratchDir dir;
    dir.Write("x.SPL", c.Older);
    link((dir / "x.SPL").c_str(), (dir / "link.SPL").c_str());
    struct timespec long_ago[2] = {{1000, 0}, {1000, 0}};
    utimensat(AT_FDCWD, (dir / "x.SPL").c_str(), long_ago, 0);
    const ino_t older = InodeOf(dir / "x.SPL");
    std::string written;
    Replacement file;
    ASSERT_EQ(BeginReplacement(dir / "x.SPL", file), 0);
    for (const std::string& bytes : c.Writes) {
      WriteAllOf(file, bytes);
      written += bytes;
    }
    EXPECT_EQ(FinishReplacement(file), 0) << c.Older;
    EXPECT_EQ(dir.Read("x.SPL"), written) << c.Older;
    EXPECT_EQ(InodeOf(dir / "x.SPL") == older, c.Kept) << c.Older;
    EXPECT_EQ(dir.Read("link.SPL"), c.Kept ? written : c.Older) << c.Older;
    struct stat info {};
    stat((dir / "x.SPL").c_str(), &info);
    EXPECT_GT(info.st_mtim.tv_sec, 1000) << c.Older;  // made now, either way
    EXPECT_EQ(dir.Snapshot().size(), 2u) << c.Older;  // no temporary file left
  }
}

}  // namespace
}  // namespace quorvane
