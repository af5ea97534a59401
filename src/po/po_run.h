// The translators' template as a run: quorvane --po. It reads the sources
// and writes one PO template of their literals to standard output, or to
// the file -o names.
#ifndef QUORVANE_PO_PO_RUN_H_
#define QUORVANE_PO_PO_RUN_H_

#include <optional>
#include <vector>

#include "check/check_options.h"
#include "text/text.h"

namespace quorvane {

// Reads each source in turn, going on after one that cannot be read, and
// writes the template of those read to output ("-" or none: standard
// output). comment_switch nonzero gives each entry the comments of its
// lines. Returns 0, or 1 when a source could not be read or the template
// not written.
int RunTemplate(const CheckOptions& options, const std::optional<Text>& output,
                const std::vector<Text>& names, Position comment_switch);

}  // namespace quorvane

#endif  // QUORVANE_PO_PO_RUN_H_
