#include "scratch.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvane::testing {

namespace {

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ScratchDir::ScratchDir() {
  std::string pattern = std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::permissions(Path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(Path_, ignored);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  // A name with folders in it makes them.
  std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
  WriteWhole(*this / name, bytes);
}

std::string ScratchDir::Read(const std::string& name) const { return ReadFile(*this / name); }

bool ScratchDir::Exists(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::symlink_status(*this / name));
}

std::map<std::string, std::string> ScratchDir::Snapshot() const {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Path_)) {
    // Lexically: relative() would follow a link and name its target instead.
    const std::string name = entry.path().lexically_relative(Path_);
    if (entry.is_symlink()) {
      entries[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[name] = "folder";
    } else if (!entry.is_regular_file()) {
      entries[name] = "special file";  // a FIFO, say, which reading would block on
    } else {
      entries[name] = "file " + ReadFile(entry.path());
    }
  }
  return entries;
}

namespace {

const uid_t kNobody = 65534;

bool DropPrivileges() {
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// Copies of program and of the tests' dictionaries that nobody may start
// and read, in folder (made enterable for it): the build and the sources
// may stand in a folder only root may enter, as a clone in a mkdtemp
// folder does. Program is empty when the copies cannot be made.
struct NobodysCopies {
  std::string Program;
  std::string Dictionaries;
};

NobodysCopies CopiedForNobody(const std::string& program, const ScratchDir& folder) {
  std::error_code failed;
  const std::filesystem::path bin = folder / "bin";
  const std::filesystem::path dictionaries = folder / "dictionary";
  const std::filesystem::path copy = bin / std::filesystem::path(program).filename();
  std::filesystem::create_directory(bin, failed);
  if (!failed) std::filesystem::copy_file(program, copy, failed);
  if (!failed) std::filesystem::copy(QUORVANE_TEST_DICTIONARY_DIR, dictionaries, failed);
  if (failed || chmod(folder.path().c_str(), 0711) != 0 || chmod(bin.c_str(), 0755) != 0 ||
      chmod(copy.c_str(), 0755) != 0 || chmod(dictionaries.c_str(), 0755) != 0)
    return {};
  for (const auto& entry : std::filesystem::directory_iterator(dictionaries, failed)) {
    if (chmod(entry.path().c_str(), 0644) != 0) return {};
  }
  return {copy, dictionaries};
}

}  // namespace

bool CanRunUnprivileged() {
  if (geteuid() != 0) return true;
  const ScratchDir folder;
  const NobodysCopies copies = CopiedForNobody(QUORVANE_BINARY, folder);
  if (copies.Program.empty()) return false;
  const pid_t child = fork();
  if (child == 0) {
    _exit(DropPrivileges() && access(copies.Program.c_str(), X_OK) == 0 &&
                  access(copies.Dictionaries.c_str(), R_OK | X_OK) == 0
              ? 0
              : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

StartedRun::StartedRun(const std::string& program, const std::string& folder,
                       const std::vector<std::string>& args, const RunOptions& options)
    : Options_(options) {
  Io_.Write("in", options.Input);
  InPath_ = options.StdinPath.empty() ? Io_ / "in" : options.StdinPath;
  OutPath_ = options.StdoutPath.empty() ? Io_ / "out" : options.StdoutPath;
  const int out_mode = O_WRONLY | O_CREAT | (options.AppendStdout ? O_APPEND : O_TRUNC);
  int terminal_side = -1;
  if (options.TerminalOutput) {
    Terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (Terminal_ < 0 || grantpt(Terminal_) != 0 || unlockpt(Terminal_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    terminal_side = open(ptsname(Terminal_), O_RDWR | O_NOCTTY);
    struct termios raw {};
    if (terminal_side < 0 || tcgetattr(terminal_side, &raw) != 0) {
      throw std::runtime_error("cannot open the pseudo-terminal");
    }
    cfmakeraw(&raw);  // bytes as written, no CR added before LF
    tcsetattr(terminal_side, TCSANOW, &raw);
  }

  const NobodysCopies copies =
      options.Unprivileged && geteuid() == 0 ? CopiedForNobody(program, Io_) : NobodysCopies{};
  const std::string started = copies.Program.empty() ? program : copies.Program;
  Pid_ = fork();
  if (Pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int in = open(InPath_.c_str(), O_RDONLY);
    const int out = open(OutPath_.c_str(), out_mode, 0644);
    const int err = options.StderrAppendedTo.empty()
                        ? open((Io_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                        : open(options.StderrAppendedTo.c_str(), O_WRONLY | O_APPEND);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(terminal_side >= 0 ? terminal_side : out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (options.CloseStdin) close(STDIN_FILENO);
    if (options.CloseStdout) close(STDOUT_FILENO);
    if (options.BrokenPipe) {
      int pipe_ends[2];
      if (pipe(pipe_ends) != 0) _exit(126);
      close(pipe_ends[0]);
      dup2(pipe_ends[1], STDOUT_FILENO);
      close(pipe_ends[1]);
    }
    if (options.FileSizeLimit != 0) {
      const struct rlimit limit = {static_cast<rlim_t>(options.FileSizeLimit),
                                   static_cast<rlim_t>(options.FileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A signal that dumps core ends the run without a core file in the
    // folder under test.
    const struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (options.Unprivileged && geteuid() == 0 && !DropPrivileges()) _exit(125);
    // An ignored signal stays ignored across exec; the binary has to cope
    // with a broken pipe or a file-size limit on its own, and the signals
    // that end it must reach it as they would from a shell.
    for (const int signal_number : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) {
      std::signal(signal_number, SIG_DFL);
    }
    if (options.IgnoredSignal != 0) std::signal(options.IgnoredSignal, SIG_IGN);
    for (const auto& [name, value] : options.Environment) setenv(name.c_str(), value.c_str(), 1);
    const char* dictionaries = getenv("DICPATH");
    if (!copies.Program.empty() && dictionaries != nullptr &&
        std::string(dictionaries) == QUORVANE_TEST_DICTIONARY_DIR)
      setenv("DICPATH", copies.Dictionaries.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(started.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(started.c_str(), argv.data());
    _exit(127);
  }
  if (terminal_side >= 0) close(terminal_side);
}

StartedRun::~StartedRun() {
  if (Pid_ <= 0) return;
  kill(Pid_, SIGKILL);
  waitpid(Pid_, nullptr, 0);
  if (Terminal_ >= 0) close(Terminal_);
}

RunResult StartedRun::Wait() {
  int wait_status = 0;
  struct rusage usage {};
  wait4(Pid_, &wait_status, 0, &usage);
  Pid_ = -1;

  RunResult result;
  result.Status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  result.Signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  result.PeakMemoryKib = usage.ru_maxrss;
  if (Terminal_ >= 0) {
    // What the program wrote waits on the terminal; once it is read, and
    // nobody has the other side open, reading fails.
    char bytes[4096];
    ssize_t got;
    while ((got = read(Terminal_, bytes, sizeof bytes)) > 0) {
      result.Out.append(bytes, static_cast<std::size_t>(got));
    }
    close(Terminal_);
    Terminal_ = -1;
  } else if (Options_.StdoutPath.empty()) {
    result.Out = ReadFile(OutPath_);
  }
  result.Err = ReadFile(Io_ / "err");
  return result;
}

RunResult RunProgram(const std::string& program, const std::string& folder,
                     const std::vector<std::string>& args, const RunOptions& options) {
  return StartedRun(program, folder, args, options).Wait();
}

RunResult RunQuorvane(const std::string& folder, const std::vector<std::string>& args,
                      const RunOptions& options) {
  return RunProgram(QUORVANE_BINARY, folder, args, options);
}

const char kHello[] =
    "PRINT \"Hello, \" + _\r\n  \"world\"  ' greeting\r\nREM done\r\nX$ = \"it's\"\r\n";
const char kHelloRecords[] = "1: \"Hello, \"\r\n1: \"world\"\r\n3: \"it's\"\r\n";
const char kHelloWithComments[] =
    "1: \"Hello, \"\r\n1: \"world\"\r\n1: ' greeting\r\n2: REM done\r\n3: \"it's\"\r\n";

RunOptions SizeLimit(long bytes) {
  RunOptions options;
  options.FileSizeLimit = bytes;
  return options;
}

RunOptions Unprivileged() {
  RunOptions options;
  options.Unprivileged = true;
  return options;
}

RunOptions Input(const std::string& bytes) {
  RunOptions options;
  options.Input = bytes;
  return options;
}

RunOptions ClosedInput() {
  RunOptions options;
  options.CloseStdin = true;
  return options;
}

RunOptions InputFrom(const std::string& path) {
  RunOptions options;
  options.StdinPath = path;
  return options;
}

RunOptions OutputTo(const std::string& path) {
  RunOptions options;
  options.StdoutPath = path;
  return options;
}

RunOptions AppendedTo(const std::string& path) {
  RunOptions options = OutputTo(path);
  options.AppendStdout = true;
  return options;
}

RunOptions ClosedOutput() {
  RunOptions options;
  options.CloseStdout = true;
  return options;
}

RunOptions TerminalOutput() {
  RunOptions options;
  options.TerminalOutput = true;
  return options;
}

RunOptions BrokenPipeOutput() {
  RunOptions options;
  options.BrokenPipe = true;
  return options;
}

std::string Banner() {
  return "Quorvane\r\nVersion " QUORVANE_VERSION
         ": string literals and comments of BASIC sources\r\n\r\n";
}

std::string Progress(const std::string& source, const std::string& extract) {
  return "Extracting text from " + source + " to " + extract + " ...";
}

std::string Completion(const std::string& extract) { return extract + " has been created.\r\n"; }

std::string Success(const std::string& source, const std::string& extract) {
  return Banner() + Progress(source, extract) + Completion(extract);
}

// Whether all of bytes went into fd. A run that ended early makes the
// write fail (SIGPIPE is ignored for it) rather than wait for ever.
bool WriteAllOf(int fd, const std::string& bytes) {
  const auto before = std::signal(SIGPIPE, SIG_IGN);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  std::signal(SIGPIPE, before);
  return done == bytes.size();
}

}  // namespace quorvane::testing
