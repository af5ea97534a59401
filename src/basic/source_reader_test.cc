#include "basic/source_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "scratch.h"

namespace quorvane {
namespace {

using namespace std::string_literals;
using Lines = std::vector<Text>;

// The reader hands out physical lines whatever its blocks are classified for.
constexpr BytePattern kPattern = {{'"', '\''}, {'r', 'e', 'm'}, '_'};

// Reads every physical line, asking for the end before each one and, to
// show that the end test consumes nothing, once more in between.
Lines ReadAll(SourceStream& source) {
  Lines lines;
  while (!AtEndOfSource(source)) {
    EXPECT_FALSE(AtEndOfSource(source));
    lines.emplace_back(ReadPhysicalLine(source));
  }
  return lines;
}

Lines ReadFromFile(const std::string& bytes) {
  testing::ScratchDir dir;
  dir.Write("src", bytes);
  const int handle = open((dir / "src").c_str(), O_RDONLY);
  SourceStream source = SourceOf(handle, kPattern);
  Lines lines = ReadAll(source);
  EXPECT_EQ(source.Error, 0);
  close(handle);
  return lines;
}

// Feeds bytes through a pipe to read, which cannot seek, and reads it to
// its end.
void ReadThroughPipe(const std::string& bytes, const std::function<void(SourceStream&)>& read) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(ends[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(ends[1]);
  });
  SourceStream source = SourceOf(ends[0], kPattern);
  read(source);
  writer.join();
  close(ends[0]);
}

Lines ReadFromPipe(const std::string& bytes) {
  Lines lines;
  ReadThroughPipe(bytes, [&](SourceStream& source) { lines = ReadAll(source); });
  return lines;
}

struct LinesCase {
  std::string Bytes;
  Lines Expected;
};

const std::string kLong(300000, 'x');
// Puts a CR LF across the boundary of the reader's first fetch.
const std::string kAtChunkEnd(128 * 1024 - 1, 'y');

// Short lines, some of which stand across the ends of the reader's
// fetches, then a line longer than its buffer.
LinesCase ShortLinesThenALongOne() {
  LinesCase c;
  for (int i = 0; i < 40000; ++i) {
    const std::string line = "line " + std::to_string(i);
    c.Bytes += line + "\r\n";
    c.Expected.push_back(line);
  }
  c.Bytes += kLong + "\r\nB";
  c.Expected.push_back(kLong);
  c.Expected.push_back("B");
  return c;
}

// Unix lines past the bytes a pipe's source keeps in memory while its line
// ends are learnt.
LinesCase UnixLinesPastTheSpillBound() {
  LinesCase c;
  for (int i = 0; i < 300000; ++i) {
    const std::string line = "line " + std::to_string(i);
    c.Bytes += line + "\n";
    c.Expected.push_back(line);
  }
  return c;
}

const std::string kLfs(3u << 19, '\n');

const LinesCase kCases[] = {
    {"A\r\nB\r\n", {"A", "B"}},
    {"A\rB", {"A", "B"}},
    {"A\nB\r\n", {"A\nB"}},
    {"A", {"A"}},
    {"\r\n", {""}},
    {"A\r\r\n", {"A", ""}},
    {"A\r", {"A"}},
    {"A\r\x1a", {"A"}},
    {"A\x1a"
     "B\r\n",
     {"A"}},
    {"", {}},
    {"\x1a"
     "A\r\n",
     {}},
    {"A\0\tB\r\n"s, {"A\0\tB"s}},
    {"A\n\rB\r\n", {"A\n", "B"}},
    // Unix line ends: no CR before the end of the data.
    {"A\nB\n", {"A", "B"}},
    {"A\n\nB", {"A", "", "B"}},
    {"A\nB\x1a"
     "C\r\n",
     {"A", "B"}},
    {"\n", {""}},
    // A CR far into the file still makes it a DOS file; one after a byte
    // 26 does not.
    {std::string(200000, '\n') + "\r", {std::string(200000, '\n')}},
    {kLong + "\n\x1a\r\n", {kLong}},
    {kLong + "\r\nB", {kLong, "B"}},
    {kLong + "\nB\n", {kLong, "B"}},
    {kAtChunkEnd + "\r\nB\r\n", {kAtChunkEnd, "B"}},
    {kAtChunkEnd + "\r\x1a", {kAtChunkEnd}},
    ShortLinesThenALongOne(),
    UnixLinesPastTheSpillBound(),
    // The first CR comes after the bytes of a pipe went to the spill file.
    {kLfs + "\rB\r\n", {kLfs, "B"}},
    // The data ends after the spill began, with no CR before its end.
    {std::string(3u << 19, 'a') + "\x1a"
                                  "\r\n",
     {std::string(3u << 19, 'a')}},
};

TEST(SourceReader, LineRulesFromFile) {
  for (const LinesCase& c : kCases) {
    EXPECT_EQ(ReadFromFile(c.Bytes), c.Expected) << "source of " << c.Bytes.size() << " bytes";
  }
}

TEST(SourceReader, LineRulesFromPipe) {
  for (const LinesCase& c : kCases) {
    EXPECT_EQ(ReadFromPipe(c.Bytes), c.Expected) << "source of " << c.Bytes.size() << " bytes";
  }
}

// A reader that may guess the line ends from the first chunk reads them
// so, or is told it guessed wrong, and then reads them so from the start.
TEST(SourceReader, LineRulesWhenTheLineEndsMayBeGuessed) {
  for (const LinesCase& c : kCases) {
    testing::ScratchDir dir;
    dir.Write("src", c.Bytes);
    const int handle = open((dir / "src").c_str(), O_RDONLY);
    SourceStream source = SourceOf(handle, kPattern);
    source.MayGuessLineEnds = true;
    Lines lines = ReadAll(source);
    const bool wrong = source.GuessedWrong;
    EXPECT_EQ(wrong, c.Bytes.find('\r') >= 128 * 1024 && c.Bytes.find('\r') < c.Bytes.find('\x1a'))
        << "source of " << c.Bytes.size() << " bytes";
    if (wrong) {
      lseek(handle, 0, SEEK_SET);
      source = SourceOf(handle, kPattern);
      lines = ReadAll(source);
    }
    EXPECT_EQ(lines, c.Expected) << "source of " << c.Bytes.size() << " bytes";
    EXPECT_EQ(source.Error, 0);
    close(handle);
  }
}

// Bytes in memory are read as the file of those bytes is, lone LFs
// counted alike, with no file made for them.
TEST(SourceReader, LineRulesFromBytes) {
  for (const LinesCase& c : kCases) {
    SourceStream source = SourceOf(std::string_view(c.Bytes), kPattern);
    EXPECT_EQ(ReadAll(source), c.Expected) << "source of " << c.Bytes.size() << " bytes";
    EXPECT_EQ(source.Error, 0);
    EXPECT_EQ(source.Input.handle(), -1);
  }
  SourceStream source = SourceOf(std::string_view("A\nB\r\nC\n\r"), kPattern);
  ReadAll(source);
  EXPECT_EQ(LoneLfCount(source), 2u);
}

TEST(SourceReader, ReadPastTheEndGivesEmptyLines) {
  testing::ScratchDir dir;
  dir.Write("src", "A_\r\n");
  const int handle = open((dir / "src").c_str(), O_RDONLY);
  SourceStream source = SourceOf(handle, kPattern);
  EXPECT_EQ(ReadPhysicalLine(source), "A_");
  EXPECT_EQ(ReadPhysicalLine(source), "");
  EXPECT_TRUE(AtEndOfSource(source));
  close(handle);
}

TEST(SourceReader, FailedReadEndsTheSourceAndIsKept) {
  testing::ScratchDir dir;
  const int handle = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  SourceStream source = SourceOf(handle, kPattern);
  EXPECT_TRUE(AtEndOfSource(source));
  EXPECT_NE(source.Error, 0);
  close(handle);
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// Beyond a megabyte the bytes of a pipe go to a file, not into memory.
TEST(SourceReader, PipeSpillsToAFileInBoundedMemory) {
  const LinesCase c = UnixLinesPastTheSpillBound();
  ReadThroughPipe(c.Bytes, [&](SourceStream& source) {
    EXPECT_EQ(ReadAll(source), c.Expected);
    EXPECT_GE(source.Spill.handle(), 0);
    EXPECT_LE(source.Capacity, 2u << 20);
  });
}

// Where TMPDIR takes no spill file, /tmp is tried next.
TEST(SourceReader, PipeSpillsToTmpWhenTmpdirTakesNoFile) {
  const char* const before = std::getenv("TMPDIR");
  const std::string kept = before == nullptr ? "" : before;
  setenv("TMPDIR", "/nonexistent-quorvane-folder", 1);
  const LinesCase c = UnixLinesPastTheSpillBound();
  ReadThroughPipe(c.Bytes, [&](SourceStream& source) {
    EXPECT_EQ(ReadAll(source), c.Expected);
    EXPECT_GE(source.Spill.handle(), 0);
    EXPECT_EQ(source.Error, 0);
    ASSERT_EQ(source.SpillTried.size(), 2u);
    EXPECT_EQ(source.SpillTried[0].Folder, "/nonexistent-quorvane-folder");
    EXPECT_EQ(source.SpillTried[0].Error, ENOENT);
    EXPECT_EQ(source.SpillTried[1].Folder, "/tmp");
    EXPECT_EQ(source.SpillTried[1].Error, 0);
  });
  if (before == nullptr) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", kept.c_str(), 1);
  }
}

struct LoneLfCase {
  std::string Bytes;
  std::size_t Lone;
};

TEST(SourceReader, CountsLfBytesReadAsLineDataInADosSource) {
  const LoneLfCase cases[] = {
      {"A\r\nB\r\n", 0},
      {"A\nB\r\n", 1},
      {"\nA\r\n\nB\n\r", 3},
      {"A\r\r\n\n", 1},
      {"A\nB\n", 0},                     // Unix line ends: every LF ends a line
      {"A\r\n\x1a\n\n", 0},              // bytes after the end of the data
      {kAtChunkEnd + "\r\n\nB\r\n", 1},  // the CR LF across two fetches
      {kLfs + "\r\n", kLfs.size()},      // from a pipe, partly from its spill file
  };
  for (const LoneLfCase& c : cases) {
    testing::ScratchDir dir;
    dir.Write("src", c.Bytes);
    const int handle = open((dir / "src").c_str(), O_RDONLY);
    SourceStream source = SourceOf(handle, kPattern);
    ReadAll(source);
    EXPECT_EQ(LoneLfCount(source), c.Lone) << c.Bytes.size() << " bytes from a file";
    close(handle);
    ReadThroughPipe(c.Bytes, [&](SourceStream& piped) {
      ReadAll(piped);
      EXPECT_EQ(LoneLfCount(piped), c.Lone) << c.Bytes.size() << " bytes from a pipe";
    });
  }
}

}  // namespace
}  // namespace quorvane
