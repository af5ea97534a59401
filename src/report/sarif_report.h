// The findings as one SARIF 2.1.0 log, the format code-scanning services
// and editors read: one run of the tool, one rule (a misspelled word) with
// its help, a result for each finding with its region and fingerprint,
// Hunspell's suggestions as the result's fixes, and the invocation, which
// names the sources that could not be checked. SARIF counts columns in
// characters (its columnKind, stated in the log), not in bytes as the text
// findings do: the characters of the source's encoding, which each
// artifact of the log states, UTF-8 or a code page.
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

// A source with results, and the encoding its columns are counted in:
// UTF-8, or its code page (as the check chose it or --encoding named it).
struct SarifArtifact {
  Text Source;
  Text Encoding;
};

// The name of an encoding as the IANA registers it, which SARIF asks for
// (CP437 is IBM437); a name not known here is given as it is.
Text SarifEncodingName(std::string_view name);

// The log up to its first result.
void AppendSarifStart(const SarifRoot& root, Text& out);

// A result, of the artifact at artifact of the log's list; first tells
// whether one was appended before it. Its partial fingerprint is the
// word's, its text's and its count in the source, so that an edit
// elsewhere in the source leaves it as it is.
void AppendSarifResult(std::string_view source, const SarifRoot& root, const Finding& finding,
                       const std::vector<Text>& suggestions, bool first, std::size_t artifact,
                       Text& out);

// The rest of the log after its last result: the run's invocation, not
// successful when a source could not be checked, with a notification for
// each of failed, and the artifacts of the results with their encodings.
void AppendSarifEnd(const SarifRoot& root, const std::vector<Text>& failed,
                    const std::vector<SarifArtifact>& artifacts, Text& out);

// The source's path as a URI reference: relative as it is, an absolute one
// as a file URI, each byte outside the unreserved characters and "/"
// percent-encoded.
Text SourceUri(std::string_view path);

}  // namespace quorvane

#endif  // QUORVANE_REPORT_SARIF_REPORT_H_
