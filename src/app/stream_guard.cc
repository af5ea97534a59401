#include "app/stream_guard.h"

#include <unistd.h>

#include "app/name_shape.h"
#include "host/console.h"
#include "host/dos_names.h"

namespace quorvane {

namespace {

struct Stream {
  int Descriptor;
  const char* Name;
};

const Stream kConsole[] = {{STDOUT_FILENO, "standard output"}, {STDERR_FILENO, "standard error"}};

// Adds the file name leads to, found as a DOS name, when it exists.
void AddFound(const char* role, const Text& name, FolderIndex& folders, std::vector<RunFile>& files) {
  const DosName resolved = ResolveDosName(name, folders);
  RunFile file{role, name, {}};
  if (resolved.Matches.empty() && IdentifyPath(resolved.Path, file.Identity) == 0) {
    files.push_back(file);
  }
}

}  // namespace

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
        return {Text("cannot write to ") + stream.Name + ": it is the " + file.Role + " " + file.Name +
                    " of this run",
                stream.Descriptor == STDERR_FILENO};
      }
    }
  }
  return {};
}

std::vector<RunFile> FilesOfRun(const std::vector<RunState>& sources, CollectionState& run) {
  std::vector<RunFile> files;
  for (const PlannedSource& planned : run.Sources) {
    if (planned.Identified) files.push_back({"source", planned.SourceName, planned.Identity});
  }
  for (const RunState& state : sources) {
    if (state.ExtractDescriptor >= 0) {
      RunFile file{"extract", state.ExtractName, {}, state.ExtractDescriptor};
      if (IdentifyHandle(state.ExtractDescriptor, file.Identity) == 0) files.push_back(file);
    } else if (!state.ExtractPath.empty()) {
      RunFile file{"extract", state.ExtractName, {}};
      if (IdentifyPath(state.ExtractPath, file.Identity) == 0) files.push_back(file);
    } else if (!state.ExtractName.empty()) {
      AddFound("extract", state.ExtractName, run.Folders, files);
    }
  }
  for (const auto& [identity, list] : run.Lists) files.push_back({"list of names", list, identity});
  return files;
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
  for (const Text& name : names) AddFound("source", DeriveNames(name).Source, folders, files);
  return ConsoleClash(files);
}

}  // namespace quorvane
