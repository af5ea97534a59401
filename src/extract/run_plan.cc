#include "extract/run_plan.h"

#include <unistd.h>

#include <set>

#include "names/dos_names.h"
#include "names/name_shape.h"
#include "text/quoted_name.h"

namespace quorvane {

void PlanSources(const std::vector<RunState>& sources, CollectionState& run) {
  std::set<Text> names;
  for (const RunState& state : sources) {
    if (!names.insert(UpperText(state.ExtractName)).second)
      run.SharedExtractNames.insert(UpperText(state.ExtractName));
  }
  for (const RunState& state : sources) {
    PlannedSource planned;
    planned.SourceName = state.SourceName;
    planned.ExtractName = state.ExtractName;
    planned.CommentSwitch = state.CommentSwitch;
    if (state.SourceName != kStandardStream) {  // standard input is no file to find
      const DosName resolved = ResolveDosName(state.SourceName, run.Folders);
      if (resolved.Matches.empty() && IdentifyPath(resolved.Path, planned.Identity) == 0) {
        planned.Path = resolved.Path;
        planned.Identified = true;
        run.FirstMention.emplace(planned.Identity, run.Sources.size());
      }
    }
    run.Sources.push_back(planned);
  }
}

const PlannedSource* EarlierMention(const CollectionState& run, std::size_t index) {
  const PlannedSource& planned = run.Sources[index];
  if (!planned.Identified) return nullptr;
  const std::size_t first = run.FirstMention.at(planned.Identity);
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
  if (identity == source.Identity) return "it is the source file itself";
  const auto other = run.FirstMention.find(identity);
  if (other != run.FirstMention.end()) {
    return "it is the source " + QuotedName(run.Sources[other->second].SourceName) + " of this run";
  }
  const auto list = run.Lists.find(identity);
  if (list != run.Lists.end())
    return "it is the list of names " + QuotedName(list->second) + " of this run";
  return {};
}

const WrittenExtract* WrittenBefore(const FileStamp& stamp, const CollectionState& run) {
  const auto written = run.WrittenFor.find(stamp.Identity);
  return written != run.WrittenFor.end() && SameFile(written->second.Stamp, stamp)
             ? &written->second
             : nullptr;
}

}  // namespace quorvane
