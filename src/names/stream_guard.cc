#include "names/stream_guard.h"

#include <unistd.h>

#include "host/console.h"
#include "names/dos_names.h"
#include "names/name_shape.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

struct Stream {
  int Descriptor;
  const char* Name;
};

const Stream kConsole[] = {{STDOUT_FILENO, "standard output"}, {STDERR_FILENO, "standard error"}};

}  // namespace

void AddFileFound(const char* role, const Text& name, FolderIndex& folders,
                  std::vector<RunFile>& files) {
  const DosName resolved = ResolveDosName(name, folders);
  RunFile file{role, name, {}};
  if (resolved.Matches.empty() && IdentifyPath(resolved.Path, file.Identity) == 0) {
    files.push_back(file);
  }
}

bool ConsoleMayBeAFile() {
  FileIdentity identity;
  for (const Stream& stream : kConsole) {
    if (IdentifyRegularFile(stream.Descriptor, identity)) return true;
  }
  return false;
}

Clash ConsoleClash(const std::vector<RunFile>& files) {
  for (const Stream& stream : kConsole) {
    FileIdentity identity;
    if (!IdentifyRegularFile(stream.Descriptor, identity)) continue;
    for (const RunFile& file : files) {
      if (file.Identity == identity && file.Stream != stream.Descriptor) {
        return {Text("cannot write to ") + stream.Name + ": it is the " + file.Role + " " +
                    QuotedName(file.Name) + " of this run",
                stream.Descriptor == STDERR_FILENO};
      }
    }
  }
  return {};
}

bool RefuseClash(const Clash& clash) {
  if (clash.Message.empty()) return false;
  if (!clash.Silent) ReportError(clash.Message);
  return true;
}

Clash ConsoleClashOfSources(const std::vector<Text>& names) {
  if (!ConsoleMayBeAFile()) return {};
  FolderIndex folders;
  std::vector<RunFile> files;
  for (const Text& name : names) AddFileFound("source", DeriveNames(name).Source, folders, files);
  return ConsoleClash(files);
}

}  // namespace quorvane
