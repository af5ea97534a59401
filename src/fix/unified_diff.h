// What a fix would change, as a unified diff (the form of diff -u) that
// patch -p0 applies to the source to give the fixed bytes.
#ifndef QUORVANE_FIX_UNIFIED_DIFF_H_
#define QUORVANE_FIX_UNIFIED_DIFF_H_

#include <functional>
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

// The same diff of the files open at before and after, read again by
// offset rather than held, handed to emit a piece at a time (at most a
// quarter of a mebibyte each, a hunk's lines read twice: once to find its
// end, for its header, and once to write it). Stops when emit returns
// false. Returns 0, or the system's error code reading the files.
int EmitUnifiedDiff(std::string_view path, std::string_view time, int before, int after,
                    const std::function<bool(std::string_view)>& emit);

}  // namespace quorvane

#endif  // QUORVANE_FIX_UNIFIED_DIFF_H_
