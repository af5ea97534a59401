// The spell check as a run: quorvane --check. It reads the sources and
// writes no file: its findings go to standard output, failures to standard
// error.
#ifndef QUORVANE_CHECK_CHECK_RUN_H_
#define QUORVANE_CHECK_CHECK_RUN_H_

#include <memory>
#include <vector>

#include "basic/source_input.h"
#include "check/check_options.h"
#include "check/check_source.h"
#include "host/exit_status.h"
#include "host/files.h"
#include "host/folder_index.h"
#include "host/spill_file.h"
#include "report/result_output.h"
#include "text/text.h"

namespace quorvane {

// Sets the run's settings, the rules and the judgement of words up as the
// options ask: the code pages, the dictionary, the word lists. Returns
// false, having said why, when one cannot be used.
bool PrepareCheck(const CheckOptions& options, RunSettings& run, CheckRules& rules,
                  WordJudge& judge);

// Writes what the check has found so far and empties the sink's Output
// of it: the one writer of findings, the check's and the fix's. With
// Stream::kError they go to standard error, as with the fix's --diff.
Written WriteFindings(FindingSink& sink, Stream stream = Stream::kOutput);

// Says what is wrong with a settings file: a warning, or for a broken one
// an error that its sources are not checked.
void ReportConfigProblem(const ConfigProblem& problem, bool broken);

// The search for the settings files a run of these options reads, which
// says their problems on standard error.
std::shared_ptr<ConfigSearch> MakeConfigSearch(const ConfigChoice& choice);

// The filters the settings leave on (all-words), for the check and the
// translators' runs.
CheckFilters FiltersOf(const Settings& settings);

// The code page by its name, for the check and the translators' runs.
// Returns false, having said why, when there is no such code page.
bool MakeNamedCodePage(const Text& name, CodePage& page);

// Writes the settings in force for each source to standard output, each
// with the file and line it comes from (--show-config). Returns the status:
// kCheckFailed when a settings file cannot be used.
int RunShowConfig(const CheckOptions& options, const std::vector<Text>& names,
                  Position comment_switch);

// Sets what holds for the source just opened, whose path is
// source.SourcePath: the rules its settings files give, its word files,
// its code page and the words of its ignore directives. input becomes that
// of a copy in spill when the source cannot seek. Returns false, having
// said why, when it cannot be checked.
bool PrepareSource(const Text& source_name, SourceInput& input, SpillFile& spill, RunSettings& run,
                   CheckRules& rules, WordJudge& judge, SourceCheck& source);

// The reading of the source as the check reads it, for the check and the
// fix alike: the comments are read for their directives, and checked when
// comment_switch is nonzero (or the settings ask it).
SourceReading CheckReading(Position comment_switch, SourceInput input, CheckRules& rules);

// Checks each source in turn, going on after one that cannot be read; "-"
// is standard input. comment_switch nonzero checks the comments too. After
// several sources a line on standard error sums up, unless quiet. Returns
// the status.
int RunCheck(const CheckOptions& options, const std::vector<Text>& names, Position comment_switch,
             bool quiet);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CHECK_RUN_H_
