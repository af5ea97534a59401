#include "report/sarif_report.h"

#include "report/json_report.h"

namespace quorvane {

namespace {

constexpr std::string_view kRuleId = "misspelled-word";

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

void AppendNumberField(std::string_view name, std::int64_t value, Text& out) {
  out += '"';
  out += name;
  out += "\":";
  out += NumberText(value);
}

void AppendText(std::string_view text, Text& out) {
  out += "{\"text\":";
  AppendJsonString(text, out);
  out += '}';
}

void AppendRegion(const Finding& finding, Text& out) {
  out += '{';
  AppendNumberField("startLine", finding.Line, out);
  out += ',';
  AppendNumberField("startColumn", static_cast<std::int64_t>(finding.CharColumn), out);
  out += ',';
  AppendNumberField("endColumn", static_cast<std::int64_t>(finding.CharColumn + finding.Chars), out);
  out += '}';
}

void AppendArtifact(std::string_view source, Text& out) {
  out += "\"artifactLocation\":{\"uri\":";
  AppendJsonString(SourceUri(source), out);
  out += '}';
}

// A suggestion as a fix: the word's region replaced by it.
void AppendFix(std::string_view source, const Finding& finding, const Text& suggestion, Text& out) {
  out += "{\"description\":";
  AppendText("Replace with '" + suggestion + "'", out);
  out += ",\"artifactChanges\":[{";
  AppendArtifact(source, out);
  out += ",\"replacements\":[{\"deletedRegion\":";
  AppendRegion(finding, out);
  out += ",\"insertedContent\":";
  AppendText(suggestion, out);
  out += "}]}]}";
}

}  // namespace

void AppendSarifStart(Text& out) {
  out +=
      "{\"$schema\":\"https://json.schemastore.org/sarif-2.1.0.json\",\"version\":\"2.1.0\","
      "\"runs\":[{\"tool\":{\"driver\":{\"name\":\"quorvane\",\"version\":\"" QUORVANE_VERSION
      "\",\"rules\":[{\"id\":\"";
  out += kRuleId;
  out +=
      "\",\"name\":\"MisspelledWord\","
      "\"shortDescription\":{\"text\":\"A word of a string literal or comment is not in the "
      "dictionary.\"},"
      "\"fullDescription\":{\"text\":\"A word of a string literal, or of a comment when comments "
      "are checked, is neither in the Hunspell dictionary nor in a word list.\"},"
      "\"defaultConfiguration\":{\"level\":\"warning\"}}]}},"
      "\"columnKind\":\"unicodeCodePoints\",\"results\":[";
}

void AppendSarifResult(std::string_view source, const Finding& finding,
                       const std::vector<Text>& suggestions, bool first, Text& out) {
  out += first ? "\n" : ",\n";
  out += "{\"ruleId\":\"";
  out += kRuleId;
  out += "\",\"ruleIndex\":0,\"level\":\"warning\",\"message\":";
  AppendText(Text(finding.Comment ? "Misspelled word in a comment: " : "Misspelled word in a string literal: ") +
                 Text(finding.Word),
             out);
  out += ",\"locations\":[{\"physicalLocation\":{";
  AppendArtifact(source, out);
  out += ",\"region\":";
  AppendRegion(finding, out);
  out += "}}]";
  if (!suggestions.empty()) {
    out += ",\"fixes\":[";
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
      if (i > 0) out += ',';
      AppendFix(source, finding, suggestions[i], out);
    }
    out += ']';
  }
  out += '}';
}

void AppendSarifEnd(Text& out) { out += "\n]}]}\n"; }

Text SourceUri(std::string_view path) {
  Text uri = path.starts_with('/') ? "file://" : "";
  const char kHex[] = "0123456789ABCDEF";
  for (const char byte : path) {
    const auto code = static_cast<unsigned char>(byte);
    if (IsUnreserved(code)) {
      uri += byte;
    } else {
      uri += '%';
      uri += kHex[code >> 4];
      uri += kHex[code & 0xF];
    }
  }
  return uri;
}

}  // namespace quorvane
