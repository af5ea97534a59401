#include "app/run_plan.h"

#include <unistd.h>

#include "app/name_shape.h"
#include "host/dos_names.h"

namespace quorvane {

void PlanSources(const std::vector<RunState>& sources, CollectionState& run) {
  for (const RunState& state : sources) {
    PlannedSource planned;
    planned.source_name = state.SourceName;
    planned.extract_name = state.ExtractName;
    planned.comment_switch = state.CommentSwitch;
    if (state.SourceName != kStandardStream) {  // standard input is no file to find
      const DosName resolved = ResolveDosName(state.SourceName, run.Folders);
      if (resolved.matches.empty() && IdentifyPath(resolved.path, planned.identity) == 0) {
        planned.path = resolved.path;
        planned.identified = true;
        run.FirstMention.emplace(planned.identity, run.Sources.size());
      }
    }
    run.Sources.push_back(planned);
  }
}

const PlannedSource* EarlierMention(const CollectionState& run, std::size_t index) {
  const PlannedSource& planned = run.Sources[index];
  if (!planned.identified) return nullptr;
  const std::size_t first = run.FirstMention.at(planned.identity);
  return first < index ? &run.Sources[first] : nullptr;
}

void PlanLists(const std::vector<Text>& lists, CollectionState& run) {
  for (const Text& list : lists) {
    FileIdentity identity;
    const int error = list == kStandardStream ? IdentifyHandle(STDIN_FILENO, identity)
                                              : IdentifyPath(list, identity);
    if (error == 0) run.Lists.emplace(identity, list);
  }
}

Text ReasonNotToWrite(const FileIdentity& identity, const SourceFile& source,
                      const CollectionState& run) {
  if (identity == source.identity) return "it is the source file itself";
  const auto other = run.FirstMention.find(identity);
  if (other != run.FirstMention.end()) {
    return "it is the source " + run.Sources[other->second].source_name + " of this run";
  }
  const auto list = run.Lists.find(identity);
  if (list != run.Lists.end()) return "it is the list of names " + list->second + " of this run";
  return {};
}

const WrittenExtract* WrittenBefore(const FileStamp& stamp, const CollectionState& run) {
  const auto written = run.WrittenFor.find(stamp.identity);
  return written != run.WrittenFor.end() && SameFile(written->second.stamp, stamp) ? &written->second
                                                                                  : nullptr;
}

}  // namespace quorvane
