// The findings as one SARIF 2.1.0 log, the format code-scanning services
// and editors read: one run of the tool, one rule (a misspelled word) with
// its help, a result for each finding with its region and fingerprint,
// Hunspell's suggestions as the result's fixes, and the invocation, which
// names the sources that could not be checked. SARIF counts columns in characters (its columnKind,
// stated in the log), not in bytes as the text findings do.
#ifndef QUORVANE_REPORT_SARIF_REPORT_H_
#define QUORVANE_REPORT_SARIF_REPORT_H_

#include <string_view>
#include <vector>

#include "report/findings.h"
#include "text/text.h"

namespace quorvane {

// Where the log's URIs start: a source below Root is named relative to it,
// through the base %SRCROOT%, which the log says is Root; any other by its
// absolute file URI. Both absolute, without a last "/"; a relative source
// name is taken from Current.
struct SarifRoot {
  Text Root = "/";
  Text Current = "/";
};

// The log up to its first result.
void AppendSarifStart(const SarifRoot& root, Text& out);

// A result; first tells whether one was appended before it. Its partial
// fingerprint is the word's, its text's and its count in the source, so
// that an edit elsewhere in the source leaves it as it is.
void AppendSarifResult(std::string_view source, const SarifRoot& root, const Finding& finding,
                       const std::vector<Text>& suggestions, bool first, Text& out);

// The rest of the log after its last result: the run's invocation, not
// successful when a source could not be checked, with a notification for
// each of failed.
void AppendSarifEnd(const SarifRoot& root, const std::vector<Text>& failed, Text& out);

// The source's path as a URI reference: relative as it is, an absolute one
// as a file URI, each byte outside the unreserved characters and "/"
// percent-encoded.
Text SourceUri(std::string_view path);

}  // namespace quorvane

#endif  // QUORVANE_REPORT_SARIF_REPORT_H_
