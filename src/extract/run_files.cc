#include "extract/run_files.h"

#include "host/files.h"

namespace quorvane {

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
      AddFileFound("extract", state.ExtractName, run.Folders, files);
    }
  }
  for (const auto& [identity, list] : run.Lists) files.push_back({"list of names", list, identity});
  return files;
}

}  // namespace quorvane
