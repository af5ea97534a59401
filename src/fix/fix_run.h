// The fix as a run: quorvane --check --fix-from=FILE. It checks the
// sources as --check does and corrects the words of the list in their
// literals (and with /C their comments), rewriting each source changed, or
// with --diff shows what it would change and changes nothing.
#ifndef QUORVANE_FIX_FIX_RUN_H_
#define QUORVANE_FIX_FIX_RUN_H_

#include <vector>

#include "check/check_options.h"
#include "text/text.h"

namespace quorvane {

// Fixes each source in turn, going on after one that cannot be read or
// written. Returns the status: 0 when every finding was corrected, 1 when
// findings remain, 2 on a failure.
int RunFix(const CheckOptions& options, const std::vector<Text>& names, Position comment_switch);

}  // namespace quorvane

#endif  // QUORVANE_FIX_FIX_RUN_H_
