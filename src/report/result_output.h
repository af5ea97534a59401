// The result of a run that writes it as it goes, the check's findings and
// the fix's changes and diffs: each piece written whole to standard output
// (standard error where the output is another's, as the diff's is). A
// reader that went away is no failure to tell: the run stops, cleans up and
// ends as a filter does, with kBrokenPipeStatus and no word.
#ifndef QUORVANE_REPORT_RESULT_OUTPUT_H_
#define QUORVANE_REPORT_RESULT_OUTPUT_H_

#include <string_view>

namespace quorvane {

enum class Written { kAll, kReaderGone, kFailed };

enum class Stream { kOutput, kError };

// Writes text, the run's result, which messages call what ("findings",
// "changes"). A failure but a reader gone is reported: "cannot write the
// findings: No space left on device".
Written WriteResult(std::string_view text, const char* what, Stream stream = Stream::kOutput);

// The status of a run whose result did not get through: kBrokenPipeStatus
// for a reader gone, else failed.
int StatusAfter(Written written, int failed);

}  // namespace quorvane

#endif  // QUORVANE_REPORT_RESULT_OUTPUT_H_
