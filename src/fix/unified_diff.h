// What a fix would change, as a unified diff (the form of diff -u) that
// patch -p0 applies to the source to give the fixed bytes.
#ifndef QUORVANE_FIX_UNIFIED_DIFF_H_
#define QUORVANE_FIX_UNIFIED_DIFF_H_

#include <string_view>

#include "text/text.h"

namespace quorvane {

// Appends to out the diff of before and after, both named path and dated
// time (after a tab, which lets patch take a name with blanks whole), with
// three lines of context. The two have the same lines, as patch counts
// them (up to each LF), each line changed in place: an edit of a literal
// or comment neither adds a line nor takes one away.
void AppendUnifiedDiff(std::string_view path, std::string_view time, std::string_view before,
                       std::string_view after, Text& out);

}  // namespace quorvane

#endif  // QUORVANE_FIX_UNIFIED_DIFF_H_
