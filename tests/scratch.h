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

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // Every entry below the folder by its relative name: a file's bytes, a
  // symbolic link's target (never followed), or a mark for a folder.
  std::map<std::string, std::string> Snapshot() const;

 private:
  std::string path_;
};

struct RunResult {
  int status = -1;  // the exit status, or -1 when the process did not exit
  int signal = 0;   // the signal that ended the process, if one did
  std::string out;
  std::string err;
  long peak_memory_kib = 0;  // the largest resident size of the process
};

struct RunOptions {
  std::string input;             // bytes on standard input
  std::string stdin_path;        // read standard input from here instead
  bool close_stdin = false;      // run with standard input closed instead
  bool close_stdout = false;     // run with standard output closed
  std::string stdout_path;       // write standard output here instead
  bool append_stdout = false;    // add to stdout_path rather than empty it
  std::string stderr_appended_to;  // add standard error to this file instead
  bool broken_pipe = false;      // standard output a pipe nobody reads
  long file_size_limit = 0;      // the largest file the run may write, if not 0
  bool terminal_output = false;  // standard output a terminal (a raw pseudo-terminal)
  // Run as a user without privileges (nobody) when the test runs as root,
  // whom permissions do not stop.
  bool unprivileged = false;
  int ignored_signal = 0;  // a signal the run starts with ignored, as under nohup
  std::map<std::string, std::string> environment;  // variables set for the run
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

// Whether RunOptions::unprivileged can be had: the tests run as another
// user than root, or root may become nobody and nobody may start the
// built binary.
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

  int pid() const { return pid_; }
  // Waits for the program to end and collects what it wrote.
  RunResult Wait();

 private:
  ScratchDir io_;
  RunOptions options_;
  std::string in_path_;
  std::string out_path_;
  int terminal_ = -1;  // the pseudo-terminal's controlling side
  int pid_ = -1;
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
