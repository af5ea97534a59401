// Inputs that hold no bound of their own: lists, word lists and replies
// without line ends, dictionaries that are not files of a dictionary's
// size. Each is refused as soon as it shows, in little memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

long OwnPeakMemoryKib() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A run that reads /dev/zero stays within this much of the test's own
// peak (which the child starts from).
constexpr long kSmallMemoryKib = 16 * 1024;

RunOptions WithDictionaries() {
  RunOptions options;
  options.Environment = {{"DICPATH", QUORVANE_TEST_DICTIONARY_DIR}};
  return options;
}

struct ListCase {
  const char* What;
  std::vector<std::string> Args;
  std::string List;  // list.txt
  int Status;
  std::string Err;
};

const std::string kBlanks(4096, ' ');

const ListCase kListCases[] = {
    {"a line of 4096 bytes", {"--files-from=list.txt"}, "a.bas\n" + kBlanks + "\n", 0, ""},
    {"a line of 4095 bytes and a CR",
     {"--files-from=list.txt"},
     "a.bas\r\n" + kBlanks.substr(1) + "\r\n",
     0,
     ""},
    {"a line of 4097 bytes",
     {"--files-from=list.txt"},
     "a.bas\n" + kBlanks + " \n",
     1,
     "quorvane: cannot read list.txt: line 2 is longer than 4096 bytes\n"},
    {"a line of 4097 bytes at the end",
     {"--files-from=list.txt"},
     "a.bas\n" + kBlanks + " ",
     1,
     "quorvane: cannot read list.txt: line 2 is longer than 4096 bytes\n"},
    {"a long line across two reads",
     {"--files-from=list.txt"},
     std::string(65530, '\n') + kBlanks + " \na.bas\n",
     1,
     "quorvane: cannot read list.txt: line 65531 is longer than 4096 bytes\n"},
    {"a word list",
     {"--check", "--lang=qv_TEST", "--words=list.txt", "a.bas"},
     "hello\n" + std::string(4097, 'x') + "\n",
     2,
     "quorvane: cannot read list.txt: line 2 is longer than 4096 bytes\n"},
};

TEST(Bounds, ListLinesAreNoLongerThanAName) {
  for (const ListCase& c : kListCases) {
    ScratchDir dir;
    dir.Write("a.bas", "PRINT \"hello\"\r\n");
    dir.Write("list.txt", c.List);
    const RunResult run = RunQuorvane(dir.path(), c.Args, WithDictionaries());
    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(run.Err, c.Err) << c.What;
    EXPECT_EQ(dir.Exists("a.SPL"), c.Status == 0 && c.Args[0] != "--check") << c.What;
  }
}

// Input without a line end is refused after a name's length, not read
// until memory runs out.
TEST(Bounds, EndlessInputIsRefusedAtOnce) {
  const struct {
    std::vector<std::string> Args;
    RunOptions Options;
    int Status;
    std::string Err;
  } cases[] = {
      {{"--files-from=/dev/zero"},
       {},
       1,
       "quorvane: cannot read /dev/zero: line 1 is longer than 4096 bytes\n"},
      {{"--files-from=-"},
       InputFrom("/dev/zero"),
       1,
       "quorvane: cannot read -: line 1 is longer than 4096 bytes\n"},
      {{"--check", "--lang=qv_TEST", "--files-from=/dev/zero"},
       WithDictionaries(),
       2,
       "quorvane: cannot read /dev/zero: line 1 is longer than 4096 bytes\n"},
      {{"--check", "--lang=qv_TEST", "--words=/dev/zero", "a.bas"},
       WithDictionaries(),
       2,
       "quorvane: cannot read /dev/zero: line 1 is longer than 4096 bytes\n"},
      {{},
       InputFrom("/dev/zero"),
       1,
       "quorvane: cannot read the source name: File name too long\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.Write("a.bas", "PRINT \"hello\"\r\n");
    const long own_peak_kib = OwnPeakMemoryKib();
    const RunResult run = RunQuorvane(dir.path(), c.Args, c.Options);
    EXPECT_EQ(run.Status, c.Status) << c.Err;
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_LE(run.PeakMemoryKib, own_peak_kib + kSmallMemoryKib) << c.Err;
  }
}

TEST(Bounds, ReplyIsOneNameLong) {
  ScratchDir dir;
  const std::string longest(4095, 'a');
  RunResult run = RunQuorvane(dir.path(), {}, Input(longest + "\r\n"));
  EXPECT_EQ(run.Err.rfind("quorvane: cannot open " + longest, 0), 0u) << run.Err.substr(0, 80);
  run = RunQuorvane(dir.path(), {}, Input(longest + "aa\n"));
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "quorvane: cannot read the source name: File name too long\n");
}

// A dictionary whose files Hunspell would block on, read without end or
// take whole into memory, or that knows no word, is refused before
// Hunspell sees it.
TEST(Bounds, DictionaryFilesAreFilesOfADictionary) {
  const std::string test_dictionary = QUORVANE_TEST_DICTIONARY_DIR "/qv_TEST";
  const std::string affixes = ReadFile(test_dictionary + ".aff");
  const std::string words = ReadFile(test_dictionary + ".dic");
  struct Case {
    const char* What;
    void (*Make)(const ScratchDir& dir, const std::string& affixes, const std::string& words);
    std::string Err;  // after "quorvane: ", DIR for the folder
  };
  const Case cases[] = {
      {"a FIFO for the word file",
       [](const ScratchDir& dir, const std::string& aff, const std::string&) {
         dir.Write("d.aff", aff);
         mkfifo((dir / "d.dic").c_str(), 0600);
       },
       "cannot use DIR/d.dic: it is not a regular file"},
      {"a FIFO for the affix file",
       [](const ScratchDir& dir, const std::string&, const std::string& dic) {
         mkfifo((dir / "d.aff").c_str(), 0600);
         dir.Write("d.dic", dic);
       },
       "cannot use DIR/d.aff: it is not a regular file"},
      {"a link to /dev/zero",
       [](const ScratchDir& dir, const std::string& aff, const std::string&) {
         dir.Write("d.aff", aff);
         std::filesystem::create_symlink("/dev/zero", dir / "d.dic");
       },
       "cannot use DIR/d.dic: it is not a regular file"},
      {"a word file over 256 MiB",
       [](const ScratchDir& dir, const std::string& aff, const std::string& dic) {
         dir.Write("d.aff", aff);
         dir.Write("d.dic", dic);
         std::filesystem::resize_file(dir / "d.dic", (256u << 20) + 1);
       },
       "cannot use DIR/d.dic: it is larger than 256 MiB"},
      {"an empty word file",
       [](const ScratchDir& dir, const std::string& aff, const std::string&) {
         dir.Write("d.aff", aff);
         dir.Write("d.dic", "");
       },
       "cannot use DIR/d.dic: it holds no words"},
      {"a word file of its count alone",
       [](const ScratchDir& dir, const std::string& aff, const std::string&) {
         dir.Write("d.aff", aff);
         dir.Write("d.dic", "0\r\n  \r\n");
       },
       "cannot use DIR/d.dic: it holds no words"},
      {"a word file of one word",
       [](const ScratchDir& dir, const std::string& aff, const std::string&) {
         dir.Write("d.aff", aff);
         dir.Write("d.dic", "1\nhello\n");
       },
       ""},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    c.Make(dir, affixes, words);
    dir.Write("a.bas", "PRINT \"hello\"\r\n");
    const RunResult run = RunQuorvane(dir.path(), {"--check", "--lang=" + dir / "d", "a.bas"});
    std::string err = c.Err;
    if (!err.empty()) err = "quorvane: " + err.replace(err.find("DIR"), 3, dir.path()) + "\n";
    EXPECT_EQ(run.Err, err) << c.What;
    EXPECT_EQ(run.Status, err.empty() ? 0 : 2) << c.What;
  }
}

// Writes bytes into the FIFO at path, from a thread of its own, while a run
// reads it. A run that stops reading early, or never opens it, leaves the
// rest unwritten.
class FifoWriter {
 public:
  FifoWriter(const std::string& path, std::string bytes) : Path_(path) {
    std::signal(SIGPIPE, SIG_IGN);  // a reader that goes gives EPIPE instead
    mkfifo(path.c_str(), 0600);
    Thread_ = std::thread([this, bytes = std::move(bytes)] {
      const int handle = open(Path_.c_str(), O_WRONLY);
      for (std::size_t done = 0; handle >= 0 && done < bytes.size();) {
        const ssize_t put = write(handle, bytes.data() + done, bytes.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
      }
      if (handle >= 0) close(handle);
    });
  }
  ~FifoWriter() {
    // Lets a writer that waits for a reader on, to find none.
    const int handle = open(Path_.c_str(), O_RDONLY | O_NONBLOCK);
    Thread_.join();
    if (handle >= 0) close(handle);
  }
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;

 private:
  std::string Path_;
  std::thread Thread_;
};

// A source of LF lines, so that all of it is read before its line ends are
// known, and its extract.
struct PipedSource {
  std::string Bytes;
  std::string Extract;
};

PipedSource LfLines(std::size_t size) {
  PipedSource source;
  const std::string line = "PRINT \"x\" " + std::string(50, ' ') + "\n";
  for (std::size_t number = 1; source.Bytes.size() < size; ++number) {
    source.Bytes += line;
    source.Extract += std::to_string(number) + ": \"x\"\r\n";
  }
  return source;
}

// A spill file that cannot take the bytes (here past the run's file size
// limit) is named in the message; nothing is left behind.
TEST(Bounds, FullSpillFileSaysSo) {
  const PipedSource source = LfLines(4u << 20);
  const struct {
    std::vector<std::string> Args;
    int Status;
  } runs[] = {
      {{"-q", "p.bas"}, 1},
      {{"--check", "--lang=qv_TEST", "p.bas"}, 2},
  };
  for (const auto& c : runs) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "spill");
    RunOptions options = SizeLimit(2 << 20);
    options.Environment = {{"TMPDIR", dir / "spill"}, {"DICPATH", QUORVANE_TEST_DICTIONARY_DIR}};
    RunResult run;
    std::map<std::string, std::string> before;
    {
      FifoWriter writer(dir / "p.bas", source.Bytes);
      before = dir.Snapshot();
      run = RunQuorvane(dir.path(), c.Args, options);
    }
    EXPECT_EQ(run.Status, c.Status) << c.Args[0];
    EXPECT_EQ(run.Err, "quorvane: cannot keep the piped source p.bas in " + dir / "spill" +
                           ": File too large\n");
    EXPECT_EQ(dir.Snapshot(), before) << c.Args[0];
  }
}

// Runs the built binary in a mount namespace of its own where mounts, a
// shell command line, set up the folders first: "$Q" is the binary.
RunResult RunWithMounts(const std::string& folder, const std::string& mounts,
                        const std::vector<std::string>& args, const RunOptions& options) {
  std::vector<std::string> all = {"--mount", "sh", "-c", mounts + " && exec \"$Q\" \"$@\"", "sh"};
  all.insert(all.end(), args.begin(), args.end());
  RunOptions with_binary = options;
  with_binary.Environment["Q"] = QUORVANE_BINARY;
  return RunProgram("/usr/bin/unshare", folder, all, with_binary);
}

bool CanMount() {
  ScratchDir dir;
  const RunResult probe =
      RunWithMounts(dir.path(), "mount -t tmpfs -o size=1m none /tmp", {"--version"}, {});
  return probe.Status == 0;
}

// Where no spill file can be made, a piped source is kept in memory up to
// 32 MiB and fails beyond it, naming the folders tried; a full spill file
// says so. The folders are made unusable in a mount namespace, which needs
// root (or a user namespace).
TEST(Bounds, PipedSourceWithoutASpillFileIsBounded) {
  if (!CanMount()) GTEST_SKIP() << "cannot mount in a namespace of its own here (unshare --mount)";
  const std::string read_only_tmp = "mount -t tmpfs -o ro,size=1m none /tmp";
  const struct {
    const char* What;
    std::string Mounts;
    std::size_t Size;
    int Status;
    std::string Err;  // SPILL for the spill folder
  } cases[] = {
      {"kept in memory", read_only_tmp, 8u << 20, 0, ""},
      {"over 32 MiB", read_only_tmp, 40u << 20, 1,
       "quorvane: cannot keep the piped source p.bas: it is over 32 MiB and no temporary file "
       "could be made in SPILL (Read-only file system) or /tmp (Read-only file system)\n"},
      {"a full spill file", "mount -t tmpfs -o size=1m none spill", 4u << 20, 1,
       "quorvane: cannot keep the piped source p.bas in SPILL: No space left on device\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "spill");
    // The scratch folder is under /tmp, hidden by the new mount there but
    // for the run's working folder: TMPDIR names the spill folder from it.
    const std::string mounts = "mount -t tmpfs -o ro,size=1m none spill && " + read_only_tmp;
    const PipedSource source = LfLines(c.Size);
    RunOptions options;
    options.Environment = {{"TMPDIR", "spill"}};
    std::string err = c.Err;
    if (!err.empty()) err.replace(err.find("SPILL"), 5, "spill");
    const long own_peak_kib = OwnPeakMemoryKib();
    RunResult run;
    std::map<std::string, std::string> expected;
    {
      FifoWriter writer(dir / "p.bas", source.Bytes);
      expected = dir.Snapshot();
      run = RunWithMounts(dir.path(), c.Mounts == read_only_tmp ? mounts : c.Mounts,
                          {"-q", "p.bas"}, options);
    }
    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(run.Err, err) << c.What;
    if (c.Status == 0) expected["p.SPL"] = "file " + source.Extract;
    EXPECT_TRUE(dir.Snapshot() == expected) << c.What;
    // 32 MiB of the source and one read more.
    EXPECT_LE(run.PeakMemoryKib, own_peak_kib + 32 * 1024 + kSmallMemoryKib) << c.What;
  }
}

}  // namespace
}  // namespace quorvane::testing
