// The findings as JSON Lines: one object a line for each misspelled word,
// for scripts (jq) and for any program that reads JSON.
#ifndef QUORVANE_REPORT_JSON_REPORT_H_
#define QUORVANE_REPORT_JSON_REPORT_H_

#include <string_view>
#include <vector>

#include "report/findings.h"
#include "text/text.h"

namespace quorvane {

// text as a JSON string, between its quotes. JSON holds Unicode only, so a
// byte that is no part of valid UTF-8 (a path may hold one) is written as
// U+FFFD.
void AppendJsonString(std::string_view text, Text& out);

// {"source":...,"line":...,"column":...,"word":...,"kind":"literal" or
// "comment"}, with "suggestions":[...] before the brace when with_suggestions,
// and a line end. The column counts bytes, as the text findings do.
void AppendJsonFinding(std::string_view source, const Finding& finding, bool with_suggestions,
                       const std::vector<Text>& suggestions, Text& out);

}  // namespace quorvane

#endif  // QUORVANE_REPORT_JSON_REPORT_H_
