// A run ended by a signal while it writes an extract leaves the folder as
// it was: the older extract whole, no temporary file, no part of a new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "scratch.h"

namespace quorvane::testing {
namespace {

// The size of the largest regular file the run at pid has open: the new
// extract it writes, which has no name until it is complete.
std::uintmax_t WrittenSize(int pid) {
  std::uintmax_t largest = 0;
  std::error_code error;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
    struct stat info;
    if (stat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      largest = std::max(largest, static_cast<std::uintmax_t>(info.st_size));
    }
  }
  return largest;
}

// Every signal whose default ends the process, but SIGPIPE and SIGXFSZ,
// which the run ignores: those sent from outside, and those of a crash.
const int kEndingSignals[] = {SIGINT,   SIGTERM,   SIGHUP,  SIGQUIT, SIGALRM, SIGUSR1,
                              SIGUSR2,  SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL, SIGPWR,
                              SIGRTMIN, SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,  SIGABRT};

// A signal, whether an older extract is there, and whether the new file
// is a named temporary one, as where the file system makes no unnamed
// files, which the signal's cleanup then removes.
class Interruption : public ::testing::TestWithParam<std::tuple<int, bool, bool>> {};

// The source is a FIFO fed by the test, so the run is caught in the middle
// of its extract for certain: a few megabytes of records have gone to the
// new file, and the run waits for more source when the signal comes.
TEST_P(Interruption, LeavesTheOlderExtract) {
  const auto [signal_number, older, named] = GetParam();
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "big.bas").c_str(), 0644), 0);
  if (older) dir.Write("big.SPL", "older records\r\n");
  const auto before = dir.Snapshot();

  RunOptions options;
  if (named) options.Environment["QUORVANE_NAMED_TEMPORARY_FILES"] = "1";
  StartedRun run(QUORVANE_BINARY, dir.path(), {"big.bas"}, options);
  const int feed = open((dir / "big.bas").c_str(), O_WRONLY);  // waits for the run to open it
  ASSERT_GE(feed, 0);
  std::string lines;
  for (int i = 0; i < 40000; ++i) lines += "PRINT \"" + std::string(90, 'x') + "\"\r\n";
  ASSERT_TRUE(WriteAllOf(feed, lines));
  // Waits on the state of the run, not on a clock: the extract buffer
  // goes to the new file a megabyte at a time.
  while (WrittenSize(run.pid()) < (1u << 20)) usleep(1000);
  kill(run.pid(), signal_number);
  const RunResult result = run.Wait();
  close(feed);

  EXPECT_EQ(result.Signal, signal_number);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(dir.Snapshot(), before);
}

// A signal the run was started with ignored, as nohup leaves SIGHUP, stays
// ignored: the run goes on and makes the whole extract.
TEST(EndToEnd, SignalIgnoredAtTheStartStaysIgnored) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "big.bas").c_str(), 0644), 0);
  RunOptions options;
  options.IgnoredSignal = SIGHUP;
  StartedRun run(QUORVANE_BINARY, dir.path(), {"big.bas"}, options);
  const int feed = open((dir / "big.bas").c_str(), O_WRONLY);
  ASSERT_GE(feed, 0);
  const std::string line = "PRINT \"" + std::string(90, 'x') + "\"\r\n";
  std::string lines;
  for (int i = 0; i < 40000; ++i) lines += line;
  ASSERT_TRUE(WriteAllOf(feed, lines));
  while (WrittenSize(run.pid()) < (1u << 20)) usleep(1000);
  kill(run.pid(), SIGHUP);
  ASSERT_TRUE(WriteAllOf(feed, lines));
  close(feed);
  const RunResult result = run.Wait();

  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Err, "");
  std::string records;
  for (int i = 1; i <= 80000; ++i) records += std::to_string(i) + ": " + line.substr(6);
  EXPECT_TRUE(dir.Read("big.SPL") == records);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, Interruption,
    ::testing::Combine(::testing::ValuesIn(kEndingSignals), ::testing::Bool(), ::testing::Bool()),
    [](const auto& info) {
      const int signal_number = std::get<0>(info.param);
      const char* const name = sigabbrev_np(signal_number);
      return (name != nullptr ? std::string(name) : "RT" + std::to_string(signal_number)) +
             (std::get<1>(info.param) ? "OverAnOlderExtract" : "OnANewExtract") +
             (std::get<2>(info.param) ? "Named" : "");
    });

}  // namespace
}  // namespace quorvane::testing
