// The console is no file of the run: standard output or standard error
// that is a source, an extract or a list of names would have the run's
// own words written into it (quorvane g.bas >> g.bas), so such a run is
// refused before anything is read.
#ifndef QUORVANE_NAMES_STREAM_GUARD_H_
#define QUORVANE_NAMES_STREAM_GUARD_H_

#include <vector>

#include "host/files.h"
#include "host/folder_index.h"
#include "text/text.h"

namespace quorvane {

// A file of the run, as a message names it.
struct RunFile {
  const char* Role;  // "source", "extract", "list of names"
  Text Name;
  FileIdentity Identity;
  int Stream = -1;  // the standard stream it is written through by design (-o -), if any
};

// Whether standard output or standard error is a regular file, which may
// be one of the run's: a terminal, a pipe or a device never is one by
// mistake, so the run's files need not be looked for then.
bool ConsoleMayBeAFile();

// Why the console cannot be used: standard output or standard error is one
// of files. Empty when neither is.
struct Clash {
  Text Message;
  // Whether standard error is the file, so that the message may not be
  // written there either: the status alone tells of the refusal.
  bool Silent = false;
};

Clash ConsoleClash(const std::vector<RunFile>& files);

// Reports the clash where that is safe. Returns whether there is one.
bool RefuseClash(const Clash& clash);

// Adds the file name leads to, found as a DOS name, when it exists.
void AddFileFound(const char* role, const Text& name, FolderIndex& folders,
                  std::vector<RunFile>& files);

// ConsoleClash for the sources called names, as the spell check finds
// them.
Clash ConsoleClashOfSources(const std::vector<Text>& names);

}  // namespace quorvane

#endif  // QUORVANE_NAMES_STREAM_GUARD_H_
