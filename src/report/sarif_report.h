// The findings as one SARIF 2.1.0 log, the format code-scanning services
// and editors read: one run of the tool, one rule (a misspelled word), a
// result for each finding with its region, and Hunspell's suggestions as
// the result's fixes. SARIF counts columns in characters (its columnKind,
// stated in the log), not in bytes as the text findings do.
#ifndef QUORVANE_REPORT_SARIF_REPORT_H_
#define QUORVANE_REPORT_SARIF_REPORT_H_

#include <string_view>
#include <vector>

#include "report/findings.h"
#include "text/text.h"

namespace quorvane {

// The log up to its first result.
void AppendSarifStart(Text& out);

// A result; first tells whether one was appended before it.
void AppendSarifResult(std::string_view source, const Finding& finding,
                       const std::vector<Text>& suggestions, bool first, Text& out);

// The rest of the log after its last result.
void AppendSarifEnd(Text& out);

// The source's path as a URI reference: relative as it is, an absolute one
// as a file URI, each byte outside the unreserved characters and "/"
// percent-encoded.
Text SourceUri(std::string_view path);

}  // namespace quorvane

#endif  // QUORVANE_REPORT_SARIF_REPORT_H_
