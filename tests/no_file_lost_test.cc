// No file lost or exposed when something else happens at the same time,
// when links lead elsewhere, or when the console is a file of the run: one
// table of runs, each with the folder before and after it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

using Snapshot = std::map<std::string, std::string>;

const char kSource[] = "PRINT \"a\"\r\n";
const char kRecords[] = "1: \"a\"\r\n";

// What a held run is fed: more records than the extract buffer holds, so
// that the new file is begun, and written to, before the source ends.
const int kHeldLines = 20000;
const std::string kHeldLine = "PRINT \"" + std::string(100, 'x') + "\"\r\n";

std::string HeldRecords() {
  std::string records;
  for (int i = 1; i <= kHeldLines; ++i) records += std::to_string(i) + ": " + kHeldLine.substr(6);
  return records;
}

// Whether the run at pid has a file open that has no name: the new
// extract, before it is complete.
bool HoldsUnnamedFile(int pid, mode_t& mode) {
  std::error_code error;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    struct stat info;
    if (target.ends_with(" (deleted)") && stat(entry.path().c_str(), &info) == 0) {
      mode = info.st_mode & 07777;
      return true;
    }
  }
  return false;
}

// A run held in the middle of its extract: its source is the FIFO
// src.bas, fed kHeldLines lines, and the new extract has been begun.
// BeforeFeed, if any, runs before the run may open the FIFO.
class HeldRun {
 public:
  HeldRun(const ScratchDir& dir, const std::vector<std::string>& args, const RunOptions& options,
          const std::function<void(const ScratchDir&)>& before_feed)
      : Run_(QUORVANE_BINARY, dir.path(), args, options) {
    if (before_feed) before_feed(dir);
    Feed_ = open((dir / "src.bas").c_str(), O_WRONLY);  // waits for the run to open it
    std::string lines;
    for (int i = 0; i < kHeldLines; ++i) lines += kHeldLine;
    if (Feed_ >= 0 && WriteAllOf(Feed_, lines)) {
      while (!HoldsUnnamedFile(Run_.pid(), UnnamedMode_)) usleep(1000);
    }
  }
  ~HeldRun() {
    if (Feed_ >= 0) close(Feed_);
  }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  mode_t unnamed_mode() const { return UnnamedMode_; }
  // Ends the source, or sends the signal, and waits for the run to end.
  RunResult Finish(int signal_number) {
    if (signal_number != 0) kill(Run_.pid(), signal_number);
    close(Feed_);
    Feed_ = -1;
    return Run_.Wait();
  }

 private:
  StartedRun Run_;
  int Feed_ = -1;
  mode_t UnnamedMode_ = 0;
};

// Puts bytes under name as another process would: a new file renamed
// there, as mv does.
void PutMeanwhile(const ScratchDir& dir, const std::string& name, const std::string& bytes) {
  dir.Write(".incoming", bytes);
  std::filesystem::rename(dir / ".incoming", dir / name);
}

struct RaceCase {
  const char* What = {};
  std::function<void(const ScratchDir&)> Setup = {};
  std::vector<std::string> Args = {};
  std::function<RunOptions(const ScratchDir&)> Options = {};  // null: the defaults
  // With src.bas a FIFO: what another process does before the run reads
  // it, or while the run is held in the middle of its extract, and the
  // signal then sent (0: none).
  std::function<void(const ScratchDir&)> BeforeFeed = {};
  std::function<void(const ScratchDir&)> Meanwhile = {};
  int SignalNumber = 0;
  // What the run ends with: its status, or the signal that ended it.
  int Status = 0;
  int EndedBy = 0;
  std::string Err = {};
  Snapshot Changes = {};      // entries that differ from the folder before; "" for one removed
  bool Unprivileged = false;  // runs as nobody, when the tests are root
  bool NeedsRoot = false;     // sets up files of another user
};

void MakeHeldSource(const ScratchDir& dir) { mkfifo((dir / "src.bas").c_str(), 0644); }

// The folder the run is expected to leave: before, with the changes.
Snapshot Expected(Snapshot before, const Snapshot& changes) {
  for (const auto& [name, entry] : changes) {
    if (entry.empty()) {
      before.erase(name);
    } else {
      before[name] = entry;
    }
  }
  return before;
}

// The first entry that differs between before and during, leaving out
// those the run is to change that were there before; empty when none does.
std::string Unchanged(const Snapshot& before, const Snapshot& during, const Snapshot& changes) {
  Snapshot names = before;
  names.insert(during.begin(), during.end());
  for (const auto& [name, entry] : names) {
    if (changes.count(name) != 0 && before.count(name) != 0) continue;
    const auto was = before.find(name);
    const auto is = during.find(name);
    const std::string old_entry = was == before.end() ? "nothing" : was->second;
    const std::string new_entry = is == during.end() ? "nothing" : is->second;
    if (old_entry != new_entry)
      return name + ": " + old_entry.substr(0, 40) + " became " + new_entry.substr(0, 40);
  }
  return "";
}

TEST(NoFileLost, RacesLinksAndTheConsole) {
  const std::string records = std::string("file ") + kRecords;
  const std::string held_records = "file " + HeldRecords();
  const auto source_in = [](const char* name) {
    return [name](const ScratchDir& dir) { dir.Write(name, kSource); };
  };
  const auto appended_to = [](const char* name) {
    return [name](const ScratchDir& dir) { return AppendedTo(dir / name); };
  };
  const auto reader_gone = [](const ScratchDir&) { return BrokenPipeOutput(); };
  const RaceCase cases[] = {
      // A new extract has no name until it is complete: a file another
      // process puts there meanwhile is never removed, and is replaced
      // only by a whole extract, as an older one is.
      {.What = "name taken meanwhile, then interrupted",
       .Setup = MakeHeldSource,
       .Args = {"-q", "-o", "x.SPL", "src.bas"},
       .Meanwhile = [](const ScratchDir& dir) { PutMeanwhile(dir, "x.SPL", "precious"); },
       .SignalNumber = SIGINT,
       .Status = -1,
       .EndedBy = SIGINT,
       .Changes = {{"x.SPL", "file precious"}}},
      {.What = "name taken meanwhile, then completed",
       .Setup = MakeHeldSource,
       .Args = {"-q", "-o", "x.SPL", "src.bas"},
       .Meanwhile = [](const ScratchDir& dir) { PutMeanwhile(dir, "x.SPL", "precious"); },
       .Changes = {{"x.SPL", held_records}}},
      {.What = "a crash in the middle",
       .Setup = MakeHeldSource,
       .Args = {"-q", "src.bas"},
       .SignalNumber = SIGSEGV,
       .Status = -1,
       .EndedBy = SIGSEGV},
      {.What = "SIGQUIT over an older extract",
       .Setup =
           [](const ScratchDir& dir) {
             MakeHeldSource(dir);
             dir.Write("src.SPL", "older");
           },
       .Args = {"-q", "src.bas"},
       .SignalNumber = SIGQUIT,
       .Status = -1,
       .EndedBy = SIGQUIT},
      // The new bytes of a private extract are the owner's alone (the
      // table checks the new file's mode while the run is held).
      {.What = "private older extract",
       .Setup =
           [](const ScratchDir& dir) {
             MakeHeldSource(dir);
             dir.Write("src.SPL", "older");
             chmod((dir / "src.SPL").c_str(), 0600);
           },
       .Args = {"-q", "src.bas"},
       .Changes = {{"src.SPL", held_records}}},
      // The names of open files are written as the open file, as -o - is.
      {.What = "-o /dev/stdout onto a log",
       .Setup =
           [](const ScratchDir& dir) {
             dir.Write("a.bas", kSource);
             dir.Write("log.txt", "log\n");
             link((dir / "log.txt").c_str(), (dir / "log.link").c_str());
           },
       .Args = {"-q", "-o", "/dev/stdout", "a.bas"},
       .Options = appended_to("log.txt"),
       .Changes = {{"log.txt", std::string("file log\n") + kRecords},
                   {"log.link", std::string("file log\n") + kRecords}}},
      {.What = "-o /dev/stderr",
       .Setup = source_in("a.bas"),
       .Args = {"-q", "-o", "/dev/stderr", "a.bas"},
       .Err = kRecords},
      // The console is no file of the run.
      {.What = "output appended to the source",
       .Setup = source_in("g.bas"),
       .Args = {"g.bas"},
       .Options = appended_to("g.bas"),
       .Status = 1,
       .Err = "quorvane: cannot write to standard output: it is the source g.bas of this run\n"},
      {.What = "findings appended to the source",
       .Setup = source_in("h.bas"),
       .Args = {"--check", "h.bas"},
       .Options = appended_to("h.bas"),
       .Status = 2,
       .Err = "quorvane: cannot write to standard output: it is the source h.bas of this run\n"},
      // The name asked for: the banner and the prompt wait for it.
      {.What = "output appended to the source named at the prompt",
       .Setup = source_in("g.bas"),
       .Options =
           [](const ScratchDir& dir) {
             RunOptions options = AppendedTo(dir / "g.bas");
             options.Input = "g.bas\n";
             return options;
           },
       .Status = 1,
       .Err = "quorvane: cannot write to standard output: it is the source g.bas of this run\n"},
      // Where standard error is the file, the refusal says nothing at all.
      {.What = "errors appended to the source",
       .Setup = source_in("g.bas"),
       .Args = {"g.bas"},
       .Options =
           [](const ScratchDir& dir) {
             RunOptions options;
             options.StderrAppendedTo = dir / "g.bas";
             return options;
           },
       .Status = 1},
      {.What = "output appended to the extract",
       .Setup =
           [](const ScratchDir& dir) {
             dir.Write("a.bas", kSource);
             dir.Write("a.SPL", "older");
           },
       .Args = {"a.bas"},
       .Options = appended_to("a.SPL"),
       .Status = 1,
       .Err = "quorvane: cannot write to standard output: it is the extract a.SPL of this run\n"},
      {.What = "output appended to the list",
       .Setup =
           [](const ScratchDir& dir) {
             dir.Write("a.bas", kSource);
             dir.Write("names.txt", "a.bas\n");
           },
       .Args = {"--files-from=names.txt"},
       .Options = appended_to("names.txt"),
       .Status = 1,
       .Err = "quorvane: cannot write to standard output: it is the list of names names.txt of "
              "this run\n"},
      // The list of names is a file of the run.
      {.What = "extract that is the list",
       .Setup =
           [](const ScratchDir& dir) {
             dir.Write("list.bas", kSource);
             dir.Write("LIST.SPL", "list.bas\n");
           },
       .Args = {"-q", "--files-from=LIST.SPL"},
       .Status = 1,
       .Err = "quorvane: cannot create list.SPL: it is the list of names LIST.SPL of this run\n"},
      // Only the very file the run wrote is refused as written: one that
      // another process changed since, on the same inode, is an older
      // extract to replace.
      {.What = "own extract changed by another process",
       .Setup =
           [](const ScratchDir& dir) {
             MakeHeldSource(dir);
             dir.Write("src.x.bas", kSource);
             dir.Write("src.SPL", "older");
           },
       .Args = {"-q", "src.x.bas", "src.bas"},
       .BeforeFeed =
           [](const ScratchDir& dir) {
             while (dir.Read("src.SPL") != kRecords) usleep(1000);
             dir.Write("src.SPL", "changed in place");
           },
       .Changes = {{"src.SPL", held_records}}},
      // Names longer than DOS knew each get their own extract.
      {.What = "--long-names",
       .Setup =
           [](const ScratchDir& dir) {
             dir.Write("GAME.BAS_ARC.BAS", kSource);
             dir.Write("GAME.BAS_BOX.BAS", kSource);
           },
       .Args = {"-q", "--long-names", "GAME.BAS_ARC.BAS", "GAME.BAS_BOX.BAS"},
       .Changes = {{"GAME.BAS_ARC.SPL", records}, {"GAME.BAS_BOX.SPL", records}}},
      // A reader that goes away ends the run as SIGPIPE would, silently,
      // where standard output carries the run's result; the console
      // chatter of an extraction is no result, and the extract is made.
      {.What = "-o - to a reader gone",
       .Setup = source_in("a.bas"),
       .Args = {"-o", "-", "a.bas"},
       .Options = reader_gone,
       .Status = -1,
       .EndedBy = SIGPIPE},
      {.What = "findings to a reader gone",
       .Setup = [](const ScratchDir& dir) { dir.Write("a.bas", "PRINT \"Helo\"\r\n"); },
       .Args = {"--check", "--lang=" QUORVANE_TEST_DICTIONARY_DIR "/qv_TEST", "a.bas"},
       .Options = reader_gone,
       .Status = -1,
       .EndedBy = SIGPIPE},
      {.What = "console chatter to a reader gone",
       .Setup = source_in("a.bas"),
       .Args = {"a.bas"},
       .Options = reader_gone,
       .Changes = {{"a.SPL", records}}},
      // A link that another user planted in a shared sticky folder is not
      // followed, as the kernel's protected_symlinks would not follow it.
      {.What = "another user's link in a sticky folder",
       .Setup =
           [](const ScratchDir& dir) {
             mkdir((dir / "shared").c_str(), 0777);
             chmod((dir / "shared").c_str(), 01777);
             dir.Write("victim", "root's");
             dir.Write("shared/v.bas", kSource);
             symlink("../victim", (dir / "shared/v.SPL").c_str());
             if (lchown((dir / "shared/v.SPL").c_str(), 65534, 65534) != 0)
               std::cout << "lchown failed\n";
           },
       .Args = {"-q", "shared/v.bas"},
       .Status = 1,
       .Err = "quorvane: cannot create shared/v.SPL: Permission denied (another user's symbolic "
              "link in a "
              "shared folder with the sticky bit)\n",
       .NeedsRoot = true},
      // In a sticky folder another user's file is not replaced: refused
      // before anything is written, not at the rename.
      {.What = "another user's extract in a sticky folder",
       .Setup =
           [](const ScratchDir& dir) {
             chmod(dir.path().c_str(), 0755);
             mkdir((dir / "shared").c_str(), 0777);
             chmod((dir / "shared").c_str(), 01777);
             dir.Write("shared/v.bas", kSource);
             dir.Write("shared/v.SPL", "root's");
             chmod((dir / "shared/v.SPL").c_str(), 0666);
           },
       .Args = {"-q", "shared/v.bas"},
       .Status = 1,
       .Err = "quorvane: cannot create shared/v.SPL: Operation not permitted (another user's file "
              "in a "
              "folder with the sticky bit)\n",
       .Unprivileged = true,
       .NeedsRoot = true},
  };
  for (const RaceCase& c : cases) {
    if (c.NeedsRoot && geteuid() != 0) {
      std::cout << "skipped \"" << c.What << "\": it needs root to make another user's files\n";
      continue;
    }
    if (c.Unprivileged && !CanRunUnprivileged()) {
      std::cout << "skipped \"" << c.What << "\": nobody cannot run the binary here\n";
      continue;
    }
    ScratchDir dir;
    c.Setup(dir);
    const Snapshot before = dir.Snapshot();
    RunOptions options = c.Options ? c.Options(dir) : RunOptions();
    options.Unprivileged = c.Unprivileged;
    RunResult run;
    if (dir.Exists("src.bas")) {
      HeldRun held(dir, c.Args, options, c.BeforeFeed);
      // No name holds a part of the new extract, and it is the owner's
      // alone until it replaces an older one.
      EXPECT_EQ(Unchanged(before, dir.Snapshot(), c.Changes), "") << c.What;
      if (before.count("src.SPL") != 0) {
        EXPECT_EQ(held.unnamed_mode(), 0600u) << c.What;
      }
      if (c.Meanwhile) c.Meanwhile(dir);
      run = held.Finish(c.SignalNumber);
    } else {
      run = RunQuorvane(dir.path(), c.Args, options);
    }
    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(run.Signal, c.EndedBy) << c.What;
    EXPECT_EQ(run.Err, c.Err) << c.What;
    EXPECT_EQ(dir.Snapshot(), Expected(before, c.Changes)) << c.What;
  }
}

// Two runs over the same sources at once make the same extracts: a name
// the other run took meanwhile is an older extract to replace, never a
// failure, and every extract ends right.
// "s1", "s2", ...: built by appending, as GCC 12 takes "s" + std::string
// for an overlapping copy in Release builds.
std::string SourceStem(int i) {
  std::string stem = "s";
  stem += std::to_string(i);
  return stem;
}

TEST(NoFileLost, TwoRunsOverTheSameSourcesBothSucceed) {
  ScratchDir dir;
  std::vector<std::string> args = {"-q"};
  Snapshot expected;
  for (int i = 1; i <= 200; ++i) {
    const std::string name = SourceStem(i);
    dir.Write(name + ".bas", "PRINT \"" + name + "\"\r\n");
    expected[name + ".bas"] = "file PRINT \"" + name + "\"\r\n";
    expected[name + ".SPL"] = "file 1: \"" + name + "\"\r\n";
    args.push_back(name + ".bas");
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i <= 200; ++i) std::filesystem::remove(dir / (SourceStem(i) + ".SPL"));
    StartedRun first(QUORVANE_BINARY, dir.path(), args);
    StartedRun second(QUORVANE_BINARY, dir.path(), args);
    const RunResult one = first.Wait();
    const RunResult other = second.Wait();
    EXPECT_EQ(one.Status, 0) << one.Err;
    EXPECT_EQ(other.Status, 0) << other.Err;
    EXPECT_EQ(one.Err + other.Err, "");
    EXPECT_EQ(dir.Snapshot(), expected);
  }
}

}  // namespace
}  // namespace quorvane::testing
