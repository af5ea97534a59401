// The findings as JSON Lines: one object a line for each misspelled word,
// for scripts (jq) and for any program that reads JSON. Every JSON the tool
// writes (these lines, the SARIF log) is built with nlohmann-json.
#ifndef QUORVANE_REPORT_JSON_REPORT_H_
#define QUORVANE_REPORT_JSON_REPORT_H_

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "report/findings.h"
#include "text/text.h"

namespace quorvane {

// A JSON value as the tool writes it: its keys in the order they are set.
using Json = nlohmann::ordered_json;

// bytes as a JSON string. JSON holds Unicode only, so each byte that is no
// part of valid UTF-8 (a path may hold one) becomes U+FFFD, one for each
// such byte.
Json JsonString(std::string_view bytes);

// value in its compact form, without a line end. A string that is not UTF-8
// (none made by JsonString) gets U+FFFD too, never an exception.
void AppendJson(const Json& value, Text& out);

// text as a JSON string, between its quotes.
void AppendJsonString(std::string_view text, Text& out);

// {"source":...,"line":...,"column":...,"word":...,"kind":"literal" or
// "comment"}, with "suggestions":[...] before the brace when with_suggestions,
// and a line end. The column counts bytes, as the text findings do.
void AppendJsonFinding(std::string_view source, const Finding& finding, bool with_suggestions,
                       const std::vector<Text>& suggestions, Text& out);

}  // namespace quorvane

#endif  // QUORVANE_REPORT_JSON_REPORT_H_
