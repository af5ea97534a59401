#include "scratch.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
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
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  WriteWhole(*this / name, bytes);
}

std::string ScratchDir::Read(const std::string& name) const { return ReadFile(*this / name); }

bool ScratchDir::Exists(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::symlink_status(*this / name));
}

std::map<std::string, std::string> ScratchDir::Snapshot() const {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
    // Lexically: relative() would follow a link and name its target instead.
    const std::string name = entry.path().lexically_relative(path_);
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

}  // namespace

bool CanRunUnprivileged() {
  if (geteuid() != 0) return true;
  const pid_t child = fork();
  // The build may stand in a folder only root may enter, as under a
  // mkdtemp folder: then nobody cannot start the binary.
  if (child == 0) _exit(DropPrivileges() && access(QUORVANE_BINARY, X_OK) == 0 ? 0 : 1);
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

StartedRun::StartedRun(const std::string& program, const std::string& folder,
                       const std::vector<std::string>& args, const RunOptions& options)
    : options_(options) {
  io_.Write("in", options.input);
  in_path_ = options.stdin_path.empty() ? io_ / "in" : options.stdin_path;
  out_path_ = options.stdout_path.empty() ? io_ / "out" : options.stdout_path;
  const int out_mode = O_WRONLY | O_CREAT | (options.append_stdout ? O_APPEND : O_TRUNC);
  int terminal_side = -1;
  if (options.terminal_output) {
    terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    terminal_side = open(ptsname(terminal_), O_RDWR | O_NOCTTY);
    struct termios raw {};
    if (terminal_side < 0 || tcgetattr(terminal_side, &raw) != 0) {
      throw std::runtime_error("cannot open the pseudo-terminal");
    }
    cfmakeraw(&raw);  // bytes as written, no CR added before LF
    tcsetattr(terminal_side, TCSANOW, &raw);
  }

  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int in = open(in_path_.c_str(), O_RDONLY);
    const int out = open(out_path_.c_str(), out_mode, 0644);
    const int err = options.stderr_appended_to.empty()
                        ? open((io_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                        : open(options.stderr_appended_to.c_str(), O_WRONLY | O_APPEND);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(terminal_side >= 0 ? terminal_side : out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (options.close_stdin) close(STDIN_FILENO);
    if (options.close_stdout) close(STDOUT_FILENO);
    if (options.broken_pipe) {
      int pipe_ends[2];
      if (pipe(pipe_ends) != 0) _exit(126);
      close(pipe_ends[0]);
      dup2(pipe_ends[1], STDOUT_FILENO);
      close(pipe_ends[1]);
    }
    if (options.file_size_limit != 0) {
      const struct rlimit limit = {static_cast<rlim_t>(options.file_size_limit),
                                   static_cast<rlim_t>(options.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A signal that dumps core ends the run without a core file in the
    // folder under test.
    const struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (options.unprivileged && geteuid() == 0 && !DropPrivileges()) _exit(125);
    // An ignored signal stays ignored across exec; the binary has to cope
    // with a broken pipe or a file-size limit on its own, and the signals
    // that end it must reach it as they would from a shell.
    for (const int signal_number : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) {
      std::signal(signal_number, SIG_DFL);
    }
    if (options.ignored_signal != 0) std::signal(options.ignored_signal, SIG_IGN);
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (terminal_side >= 0) close(terminal_side);
}

StartedRun::~StartedRun() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  if (terminal_ >= 0) close(terminal_);
}

RunResult StartedRun::Wait() {
  int wait_status = 0;
  struct rusage usage {};
  wait4(pid_, &wait_status, 0, &usage);
  pid_ = -1;

  RunResult result;
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  result.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  result.peak_memory_kib = usage.ru_maxrss;
  if (terminal_ >= 0) {
    // What the program wrote waits on the terminal; once it is read, and
    // nobody has the other side open, reading fails.
    char bytes[4096];
    ssize_t got;
    while ((got = read(terminal_, bytes, sizeof bytes)) > 0) {
      result.out.append(bytes, static_cast<std::size_t>(got));
    }
    close(terminal_);
    terminal_ = -1;
  } else if (options_.stdout_path.empty()) {
    result.out = ReadFile(out_path_);
  }
  result.err = ReadFile(io_ / "err");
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

const char kHello[] = "PRINT \"Hello, \" + _\r\n  \"world\"  ' greeting\r\nREM done\r\nX$ = \"it's\"\r\n";
const char kHelloRecords[] = "1: \"Hello, \"\r\n1: \"world\"\r\n3: \"it's\"\r\n";
const char kHelloWithComments[] =
    "1: \"Hello, \"\r\n1: \"world\"\r\n1: ' greeting\r\n2: REM done\r\n3: \"it's\"\r\n";

RunOptions SizeLimit(long bytes) {
  RunOptions options;
  options.file_size_limit = bytes;
  return options;
}

RunOptions Unprivileged() {
  RunOptions options;
  options.unprivileged = true;
  return options;
}

RunOptions Input(const std::string& bytes) {
  RunOptions options;
  options.input = bytes;
  return options;
}

RunOptions ClosedInput() {
  RunOptions options;
  options.close_stdin = true;
  return options;
}

RunOptions InputFrom(const std::string& path) {
  RunOptions options;
  options.stdin_path = path;
  return options;
}

RunOptions OutputTo(const std::string& path) {
  RunOptions options;
  options.stdout_path = path;
  return options;
}

RunOptions AppendedTo(const std::string& path) {
  RunOptions options = OutputTo(path);
  options.append_stdout = true;
  return options;
}

RunOptions ClosedOutput() {
  RunOptions options;
  options.close_stdout = true;
  return options;
}

RunOptions TerminalOutput() {
  RunOptions options;
  options.terminal_output = true;
  return options;
}

RunOptions BrokenPipeOutput() {
  RunOptions options;
  options.broken_pipe = true;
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
