#include "report/json_report.h"

#include "text/utf8.h"

namespace quorvane {

namespace {

void AppendEscaped(char32_t code, Text& out) {
  switch (code) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
  }
  if (code >= 0x20) {
    AppendUtf8(code, out);
    return;
  }
  const char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[code >> 4];
  out += kHex[code & 0xF];
}

void AppendField(std::string_view name, Text& out) {
  out += '"';
  out += name;
  out += "\":";
}

}  // namespace

void AppendJsonString(std::string_view text, Text& out) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    char32_t code;
    const std::size_t length = Utf8Length(text, at, code);
    AppendEscaped(length == 0 ? 0xFFFD : code, out);
    at += length == 0 ? 1 : length;
  }
  out += '"';
}

void AppendJsonFinding(std::string_view source, const Finding& finding, bool with_suggestions,
                       const std::vector<Text>& suggestions, Text& out) {
  out += '{';
  AppendField("source", out);
  AppendJsonString(source, out);
  out += ',';
  AppendField("line", out);
  out += NumberText(finding.Line);
  out += ',';
  AppendField("column", out);
  out += NumberText(static_cast<std::int64_t>(finding.Column));
  out += ',';
  AppendField("word", out);
  AppendJsonString(finding.Word, out);
  out += ',';
  AppendField("kind", out);
  out += finding.Comment ? "\"comment\"" : "\"literal\"";
  if (with_suggestions) {
    out += ',';
    AppendField("suggestions", out);
    out += '[';
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
      if (i > 0) out += ',';
      AppendJsonString(suggestions[i], out);
    }
    out += ']';
  }
  out += "}\n";
}

}  // namespace quorvane
