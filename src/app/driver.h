// The program's run: the command line read, then the help or the version,
// or the run of the mode it asks for: extraction, the check, the fix, the
// PO template or the translation.
#ifndef QUORVANE_APP_DRIVER_H_
#define QUORVANE_APP_DRIVER_H_

namespace quorvane {

// The program's entry: runs the mode the process's arguments ask for and
// returns its exit status (host/exit_status.h).
int RunCommandLine(int argc, const char* const argv[]);

}  // namespace quorvane

#endif  // QUORVANE_APP_DRIVER_H_
