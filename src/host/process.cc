#include "host/process.h"

#include <csignal>
#include <cstdlib>

namespace quorvane {

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

void EndRun(int status) { std::exit(status); }

}  // namespace quorvane
