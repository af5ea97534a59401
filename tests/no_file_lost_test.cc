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
// before_feed, if any, runs before the run may open the FIFO.
class HeldRun {
 public:
  HeldRun(const ScratchDir& dir, const std::vector<std::string>& args, const RunOptions& options,
          const std::function<void(const ScratchDir&)>& before_feed)
      : run_(QUORVANE_BINARY, dir.path(), args, options) {
    if (before_feed) before_feed(dir);
    feed_ = open((dir / "src.bas").c_str(), O_WRONLY);  // waits for the run to open it
    std::string lines;
    for (int i = 0; i < kHeldLines; ++i) lines += kHeldLine;
    if (feed_ >= 0 && WriteAllOf(feed_, lines)) {
      while (!HoldsUnnamedFile(run_.pid(), unnamed_mode_)) usleep(1000);
    }
  }
  ~HeldRun() {
    if (feed_ >= 0) close(feed_);
  }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  mode_t unnamed_mode() const { return unnamed_mode_; }
  // Ends the source, or sends the signal, and waits for the run to end.
  RunResult Finish(int signal_number) {
    if (signal_number != 0) kill(run_.pid(), signal_number);
    close(feed_);
    feed_ = -1;
    return run_.Wait();
  }

 private:
  StartedRun run_;
  int feed_ = -1;
  mode_t unnamed_mode_ = 0;
};

// Puts bytes under name as another process would: a new file renamed
// there, as mv does.
void PutMeanwhile(const ScratchDir& dir, const std::string& name, const std::string& bytes) {
  dir.Write(".incoming", bytes);
  std::filesystem::rename(dir / ".incoming", dir / name);
}

struct RaceCase {
  const char* what = {};
  std::function<void(const ScratchDir&)> setup = {};
  std::vector<std::string> args = {};
  std::function<RunOptions(const ScratchDir&)> options = {};  // null: the defaults
  // With src.bas a FIFO: what another process does before the run reads
  // it, or while the run is held in the middle of its extract, and the
  // signal then sent (0: none).
  std::function<void(const ScratchDir&)> before_feed = {};
  std::function<void(const ScratchDir&)> meanwhile = {};
  int signal_number = 0;
  // What the run ends with: its status, or the signal that ended it.
  int status = 0;
  int ended_by = 0;
  std::string err = {};
  Snapshot changes = {};  // entries that differ from the folder before; "" for one removed
  bool unprivileged = false;  // runs as nobody, when the tests are root
  bool needs_root = false;    // sets up files of another user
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
    if (old_entry != new_entry) return name + ": " + old_entry.substr(0, 40) + " became " + new_entry.substr(0, 40);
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
      {.what = "name taken meanwhile, then interrupted", .setup = MakeHeldSource,
       .args = {"-q", "-o", "x.SPL", "src.bas"},
       .meanwhile = [](const ScratchDir& dir) { PutMeanwhile(dir, "x.SPL", "precious"); },
       .signal_number = SIGINT, .status = -1, .ended_by = SIGINT, .changes = {{"x.SPL", "file precious"}}},
      {.what = "name taken meanwhile, then completed", .setup = MakeHeldSource,
       .args = {"-q", "-o", "x.SPL", "src.bas"},
       .meanwhile = [](const ScratchDir& dir) { PutMeanwhile(dir, "x.SPL", "precious"); },
       .changes = {{"x.SPL", held_records}}},
      {.what = "a crash in the middle", .setup = MakeHeldSource, .args = {"-q", "src.bas"},
       .signal_number = SIGSEGV, .status = -1, .ended_by = SIGSEGV},
      {.what = "SIGQUIT over an older extract",
       .setup = [](const ScratchDir& dir) {
         MakeHeldSource(dir);
         dir.Write("src.SPL", "older");
       },
       .args = {"-q", "src.bas"}, .signal_number = SIGQUIT, .status = -1, .ended_by = SIGQUIT},
      // The new bytes of a private extract are the owner's alone (the
      // table checks the new file's mode while the run is held).
      {.what = "private older extract",
       .setup = [](const ScratchDir& dir) {
         MakeHeldSource(dir);
         dir.Write("src.SPL", "older");
         chmod((dir / "src.SPL").c_str(), 0600);
       },
       .args = {"-q", "src.bas"}, .changes = {{"src.SPL", held_records}}},
      // The names of open files are written as the open file, as -o - is.
      {.what = "-o /dev/stdout onto a log",
       .setup = [](const ScratchDir& dir) {
         dir.Write("a.bas", kSource);
         dir.Write("log.txt", "log\n");
         link((dir / "log.txt").c_str(), (dir / "log.link").c_str());
       },
       .args = {"-q", "-o", "/dev/stdout", "a.bas"}, .options = appended_to("log.txt"),
       .changes = {{"log.txt", std::string("file log\n") + kRecords},
                   {"log.link", std::string("file log\n") + kRecords}}},
      {.what = "-o /dev/stderr", .setup = source_in("a.bas"), .args = {"-q", "-o", "/dev/stderr", "a.bas"},
       .err = kRecords},
      // The console is no file of the run.
      {.what = "output appended to the source", .setup = source_in("g.bas"), .args = {"g.bas"},
       .options = appended_to("g.bas"), .status = 1,
       .err = "quorvane: cannot write to standard output: it is the source g.bas of this run\n"},
      {.what = "findings appended to the source", .setup = source_in("h.bas"), .args = {"--check", "h.bas"},
       .options = appended_to("h.bas"), .status = 2,
       .err = "quorvane: cannot write to standard output: it is the source h.bas of this run\n"},
      // The name asked for: the banner and the prompt wait for it.
      {.what = "output appended to the source named at the prompt", .setup = source_in("g.bas"),
       .options = [](const ScratchDir& dir) {
         RunOptions options = AppendedTo(dir / "g.bas");
         options.input = "g.bas\n";
         return options;
       },
       .status = 1,
       .err = "quorvane: cannot write to standard output: it is the source g.bas of this run\n"},
      // Where standard error is the file, the refusal says nothing at all.
      {.what = "errors appended to the source", .setup = source_in("g.bas"), .args = {"g.bas"},
       .options = [](const ScratchDir& dir) {
         RunOptions options;
         options.stderr_appended_to = dir / "g.bas";
         return options;
       },
       .status = 1},
      {.what = "output appended to the extract",
       .setup = [](const ScratchDir& dir) {
         dir.Write("a.bas", kSource);
         dir.Write("a.SPL", "older");
       },
       .args = {"a.bas"}, .options = appended_to("a.SPL"), .status = 1,
       .err = "quorvane: cannot write to standard output: it is the extract a.SPL of this run\n"},
      {.what = "output appended to the list",
       .setup = [](const ScratchDir& dir) {
         dir.Write("a.bas", kSource);
         dir.Write("names.txt", "a.bas\n");
       },
       .args = {"--files-from=names.txt"}, .options = appended_to("names.txt"), .status = 1,
       .err = "quorvane: cannot write to standard output: it is the list of names names.txt of this run\n"},
      // The list of names is a file of the run.
      {.what = "extract that is the list",
       .setup = [](const ScratchDir& dir) {
         dir.Write("list.bas", kSource);
         dir.Write("LIST.SPL", "list.bas\n");
       },
       .args = {"-q", "--files-from=LIST.SPL"}, .status = 1,
       .err = "quorvane: cannot create list.SPL: it is the list of names LIST.SPL of this run\n"},
      // Only the very file the run wrote is refused as written: one that
      // another process changed since, on the same inode, is an older
      // extract to replace.
      {.what = "own extract changed by another process",
       .setup = [](const ScratchDir& dir) {
         MakeHeldSource(dir);
         dir.Write("src.x.bas", kSource);
         dir.Write("src.SPL", "older");
       },
       .args = {"-q", "src.x.bas", "src.bas"},
       .before_feed = [](const ScratchDir& dir) {
         while (dir.Read("src.SPL") != kRecords) usleep(1000);
         dir.Write("src.SPL", "changed in place");
       },
       .changes = {{"src.SPL", held_records}}},
      // Names longer than DOS knew each get their own extract.
      {.what = "--long-names",
       .setup = [](const ScratchDir& dir) {
         dir.Write("GAME.BAS_ARC.BAS", kSource);
         dir.Write("GAME.BAS_BOX.BAS", kSource);
       },
       .args = {"-q", "--long-names", "GAME.BAS_ARC.BAS", "GAME.BAS_BOX.BAS"},
       .changes = {{"GAME.BAS_ARC.SPL", records}, {"GAME.BAS_BOX.SPL", records}}},
      // A reader that goes away ends the run as SIGPIPE would, silently,
      // where standard output carries the run's result; the console
      // chatter of an extraction is no result, and the extract is made.
      {.what = "-o - to a reader gone", .setup = source_in("a.bas"), .args = {"-o", "-", "a.bas"},
       .options = reader_gone, .status = -1, .ended_by = SIGPIPE},
      {.what = "findings to a reader gone",
       .setup = [](const ScratchDir& dir) { dir.Write("a.bas", "PRINT \"Helo\"\r\n"); },
       .args = {"--check", "--lang=" QUORVANE_TEST_DICTIONARY_DIR "/qv_TEST", "a.bas"},
       .options = reader_gone, .status = -1, .ended_by = SIGPIPE},
      {.what = "console chatter to a reader gone", .setup = source_in("a.bas"), .args = {"a.bas"},
       .options = reader_gone, .changes = {{"a.SPL", records}}},
      // A link that another user planted in a shared sticky folder is not
      // followed, as the kernel's protected_symlinks would not follow it.
      {.what = "another user's link in a sticky folder",
       .setup = [](const ScratchDir& dir) {
         mkdir((dir / "shared").c_str(), 0777);
         chmod((dir / "shared").c_str(), 01777);
         dir.Write("victim", "root's");
         dir.Write("shared/v.bas", kSource);
         symlink("../victim", (dir / "shared/v.SPL").c_str());
         if (lchown((dir / "shared/v.SPL").c_str(), 65534, 65534) != 0) std::cout << "lchown failed\n";
       },
       .args = {"-q", "shared/v.bas"}, .status = 1,
       .err = "quorvane: cannot create shared/v.SPL: Permission denied (another user's symbolic link in a "
              "shared folder with the sticky bit)\n", .needs_root = true},
      // In a sticky folder another user's file is not replaced: refused
      // before anything is written, not at the rename.
      {.what = "another user's extract in a sticky folder",
       .setup = [](const ScratchDir& dir) {
         chmod(dir.path().c_str(), 0755);
         mkdir((dir / "shared").c_str(), 0777);
         chmod((dir / "shared").c_str(), 01777);
         dir.Write("shared/v.bas", kSource);
         dir.Write("shared/v.SPL", "root's");
         chmod((dir / "shared/v.SPL").c_str(), 0666);
       },
       .args = {"-q", "shared/v.bas"}, .status = 1,
       .err = "quorvane: cannot create shared/v.SPL: Operation not permitted (another user's file in a "
              "folder with the sticky bit)\n", .unprivileged = true,
       .needs_root = true},
  };
  for (const RaceCase& c : cases) {
    if (c.needs_root && geteuid() != 0) {
      std::cout << "skipped \"" << c.what << "\": it needs root to make another user's files\n";
      continue;
    }
    if (c.unprivileged && !CanRunUnprivileged()) {
      std::cout << "skipped \"" << c.what << "\": nobody cannot run the binary here\n";
      continue;
    }
    ScratchDir dir;
    c.setup(dir);
    const Snapshot before = dir.Snapshot();
    RunOptions options = c.options ? c.options(dir) : RunOptions();
    options.unprivileged = c.unprivileged;
    RunResult run;
    if (dir.Exists("src.bas")) {
      HeldRun held(dir, c.args, options, c.before_feed);
      // No name holds a part of the new extract, and it is the owner's
      // alone until it replaces an older one.
      EXPECT_EQ(Unchanged(before, dir.Snapshot(), c.changes), "") << c.what;
      if (before.count("src.SPL") != 0) {
        EXPECT_EQ(held.unnamed_mode(), 0600u) << c.what;
      }
      if (c.meanwhile) c.meanwhile(dir);
      run = held.Finish(c.signal_number);
    } else {
      run = RunQuorvane(dir.path(), c.args, options);
    }
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.signal, c.ended_by) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(dir.Snapshot(), Expected(before, c.changes)) << c.what;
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
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(one.err + other.err, "");
    EXPECT_EQ(dir.Snapshot(), expected);
  }
}

}  // namespace
}  // namespace quorvane::testing
