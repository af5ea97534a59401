// The spell check as a run: quorvane --check. It reads the sources and
// writes no file: its findings go to standard output, failures to standard
// error.
#ifndef QUORVANE_APP_CHECK_RUN_H_
#define QUORVANE_APP_CHECK_RUN_H_

#include <vector>

#include "app/check_options.h"
#include "text/text.h"

namespace quorvane {

// The exit statuses of a check.
inline constexpr int kCheckClean = 0;       // no misspelled word
inline constexpr int kCheckMisspelled = 1;  // at least one
inline constexpr int kCheckFailed = 2;      // a source could not be read, or worse

// Checks each source in turn, going on after one that cannot be read; "-"
// is standard input. comment_switch nonzero checks the comments too. After
// several sources a line on standard error sums up, unless quiet. Returns
// the status.
int RunCheck(const CheckOptions& options, const std::vector<Text>& names,
             Position comment_switch, bool quiet);

}  // namespace quorvane

#endif  // QUORVANE_APP_CHECK_RUN_H_
