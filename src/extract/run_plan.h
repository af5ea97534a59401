// The plan of a run over several sources: every source found before the
// first extract is written, so that no extract can be one of them, a file
// named twice extracted once, and no extract written twice.
#ifndef QUORVANE_EXTRACT_RUN_PLAN_H_
#define QUORVANE_EXTRACT_RUN_PLAN_H_

#include <vector>

#include "extract/run_state.h"
#include "host/files.h"
#include "text/text.h"

namespace quorvane {

// Finds every source of the run, as the states name them, into run.
void PlanSources(const std::vector<RunState>& sources, CollectionState& run);

// Notes the lists of names the run read ("-": standard input), which no
// extract may replace.
void PlanLists(const std::vector<Text>& lists, CollectionState& run);

// The source planned before the one at index that is the same file, or
// null.
const PlannedSource* EarlierMention(const CollectionState& run, std::size_t index);

// Why the file at identity may not be the extract of source: it is that
// source, another source of the run, or a list of names the run read.
// Empty when it may.
Text ReasonNotToWrite(const FileIdentity& identity, const SourceFile& source,
                      const CollectionState& run);

// The extract the run has written that is the very file stamped so, or
// null. Another process may have removed that extract since, and its inode
// be a new file's now, or changed it: then it is no longer the run's.
const WrittenExtract* WrittenBefore(const FileStamp& stamp, const CollectionState& run);

}  // namespace quorvane

#endif  // QUORVANE_EXTRACT_RUN_PLAN_H_
