// Helpers for end-to-end tests: a scratch folder, files in it, and runs of
// the built binary with given arguments and standard input.
#ifndef QUORVANE_TESTS_SCRATCH_H_
#define QUORVANE_TESTS_SCRATCH_H_

#include <map>
#include <string>
#include <vector>

namespace quorvane::testing {

// The bytes of the file at path; nothing when it cannot be read.
std::string ReadFile(const std::string& path);

// A fresh folder, removed with everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return Path_; }
  std::string operator/(const std::string& name) const { return Path_ + "/" + name; }

  // Writes the file name (its folders made when missing).
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // Every entry below the folder by its relative name: a file's bytes, a
  // symbolic link's target (never followed), or a mark for a folder.
  std::map<std::string, std::string> Snapshot() const;

 private:
  std::string Path_;
};

struct RunResult {
  int Status = -1;  // the exit status, or -1 when the process did not exit
  int Signal = 0;   // the signal that ended the process, if one did
  std::string Out;
  std::string Err;
  long PeakMemoryKib = 0;  // the largest resident size of the process
};

struct RunOptions {
  std::string Input;             // bytes on standard input
  std::string StdinPath;         // read standard input from here instead
  bool CloseStdin = false;       // run with standard input closed instead
  bool CloseStdout = false;      // run with standard output closed
  std::string StdoutPath;        // write standard output here instead
  bool AppendStdout = false;     // add to StdoutPath rather than empty it
  std::string StderrAppendedTo;  // add standard error to this file instead
  bool BrokenPipe = false;       // standard output a pipe nobody reads
  long FileSizeLimit = 0;        // the largest file the run may write, if not 0
  bool TerminalOutput = false;   // standard output a terminal (a raw pseudo-terminal)
  // Run as a user without privileges (nobody) when the test runs as root,
  // whom permissions do not stop.
  bool Unprivileged = false;
  int IgnoredSignal = 0;  // a signal the run starts with ignored, as under nohup
  std::map<std::string, std::string> Environment;  // variables set for the run
};

RunOptions Input(const std::string& bytes);
RunOptions ClosedInput();
RunOptions InputFrom(const std::string& path);
RunOptions OutputTo(const std::string& path);
RunOptions AppendedTo(const std::string& path);
RunOptions ClosedOutput();
RunOptions BrokenPipeOutput();
RunOptions TerminalOutput();
RunOptions SizeLimit(long bytes);  // the largest file the run may write
RunOptions Unprivileged();         // run as nobody when the tests run as root

// Whether RunOptions::Unprivileged can be had: the tests run as another
// user than root, or root may become nobody and nobody may start a copy
// of the built binary and read one of the tests' dictionaries (an
// unprivileged run starts such a copy, DICPATH naming the dictionaries'
// copy where it named theirs).
bool CanRunUnprivileged();

// A run that goes on while the test acts on it, for instance sends it a
// signal. The program is started by the constructor.
class StartedRun {
 public:
  StartedRun(const std::string& program, const std::string& folder,
             const std::vector<std::string>& args, const RunOptions& options = {});
  // A run not waited for, as when a test stops early, is killed.
  ~StartedRun();
  StartedRun(const StartedRun&) = delete;
  StartedRun& operator=(const StartedRun&) = delete;

  int pid() const { return Pid_; }
  // Waits for the program to end and collects what it wrote.
  RunResult Wait();

 private:
  ScratchDir Io_;
  RunOptions Options_;
  std::string InPath_;
  std::string OutPath_;
  int Terminal_ = -1;  // the pseudo-terminal's controlling side
  int Pid_ = -1;
};

// Runs the program at path program in folder with the given arguments.
RunResult RunProgram(const std::string& program, const std::string& folder,
                     const std::vector<std::string>& args, const RunOptions& options = {});

// Runs the built quorvane binary in folder with the given arguments.
RunResult RunQuorvane(const std::string& folder, const std::vector<std::string>& args,
                      const RunOptions& options = {});

// The bundled example: a source, its literal records and all its records.
extern const char kHello[];
extern const char kHelloRecords[];
extern const char kHelloWithComments[];

// The console bytes of the banner that starts every run.
std::string Banner();

// The console bytes of the progress line, of the completion line written
// after it when standard output is not a terminal, and of a whole run of
// one source.
std::string Progress(const std::string& source, const std::string& extract);
std::string Completion(const std::string& extract);
std::string Success(const std::string& source, const std::string& extract);

// Whether all of bytes went into fd, a FIFO a run reads from. A run that
// ended early makes the write fail rather than wait for ever.
bool WriteAllOf(int fd, const std::string& bytes);

}  // namespace quorvane::testing

#endif  // QUORVANE_TESTS_SCRATCH_H_
