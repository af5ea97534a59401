// The program's run: the command line read, then the help or the version,
// the extraction run or the spell check's run.
#ifndef QUORVANE_APP_DRIVER_H_
#define QUORVANE_APP_DRIVER_H_

namespace quorvane {

// The program's entry: runs on the process's arguments and returns the exit
// status, 0 when every extract was made (or no name was given), 1 when a
// file could not be read or written, 2 when the command line cannot be
// used (then nothing is read or written but a list of names).
int RunExtraction(int argc, const char* const argv[]);

}  // namespace quorvane

#endif  // QUORVANE_APP_DRIVER_H_
