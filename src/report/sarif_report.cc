#include "report/sarif_report.h"

#include "report/json_report.h"

namespace quorvane {

namespace {

constexpr std::string_view kRuleId = "misspelled-word";

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

Json Message(std::string_view text) { return {{"text", JsonString(text)}}; }

Json Region(const Finding& finding) {
  return {{"startLine", finding.Line},
          {"startColumn", static_cast<std::int64_t>(finding.CharColumn)},
          {"endColumn", static_cast<std::int64_t>(finding.CharColumn + finding.Chars)}};
}

Json Artifact(std::string_view source) { return {{"uri", JsonString(SourceUri(source))}}; }

// A suggestion as a fix: the word's region replaced by it.
Json Fix(std::string_view source, const Finding& finding, const Text& suggestion) {
  Json replacement = {{"deletedRegion", Region(finding)}, {"insertedContent", Message(suggestion)}};
  Json change = {{"artifactLocation", Artifact(source)}, {"replacements", Json::array({replacement})}};
  return {{"description", Message("Replace with '" + suggestion + "'")},
          {"artifactChanges", Json::array({change})}};
}

// The log with no results, its text cut where the first would stand:
// before (up to the results' bracket) and after (from it on).
std::pair<Text, Text> Envelope() {
  Json rule = {
      {"id", kRuleId},
      {"name", "MisspelledWord"},
      {"shortDescription", Message("A word of a string literal or comment is not in the dictionary.")},
      {"fullDescription", Message("A word of a string literal, or of a comment when comments are checked, "
                                  "is neither in the Hunspell dictionary nor in a word list.")},
      {"defaultConfiguration", {{"level", "warning"}}}};
  Json driver = {{"name", "quorvane"}, {"version", QUORVANE_VERSION}, {"rules", Json::array({rule})}};
  Json run = {{"tool", {{"driver", driver}}}, {"columnKind", "unicodeCodePoints"}, {"results", Json::array()}};
  Json log = {{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
              {"version", "2.1.0"},
              {"runs", Json::array({run})}};
  Text whole;
  AppendJson(log, whole);
  // The empty results are the last array of the log: "[]" then the
  // closing of the run, the runs and the log.
  const std::size_t results = whole.rfind("[]");
  return {whole.substr(0, results + 1), whole.substr(results + 1)};
}

}  // namespace

void AppendSarifStart(Text& out) { out += Envelope().first; }

void AppendSarifResult(std::string_view source, const Finding& finding,
                       const std::vector<Text>& suggestions, bool first, Text& out) {
  out += first ? "\n" : ",\n";
  Json location = {{"physicalLocation", {{"artifactLocation", Artifact(source)}, {"region", Region(finding)}}}};
  Json result = {
      {"ruleId", kRuleId},
      {"ruleIndex", 0},
      {"level", "warning"},
      {"message", Message(Text(finding.Comment ? "Misspelled word in a comment: "
                                               : "Misspelled word in a string literal: ") +
                          Text(finding.Word))},
      {"locations", Json::array({location})}};
  if (!suggestions.empty()) {
    Json fixes = Json::array();
    for (const Text& suggestion : suggestions) fixes.push_back(Fix(source, finding, suggestion));
    result["fixes"] = std::move(fixes);
  }
  AppendJson(result, out);
}

void AppendSarifEnd(Text& out) {
  out += '\n';
  out += Envelope().second;
  out += '\n';
}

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
