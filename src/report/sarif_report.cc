#include "report/sarif_report.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "report/json_report.h"

namespace quorvane {

namespace {

constexpr std::string_view kRuleId = "misspelled-word";
// The tool's documentation where it is installed: the man page, and the
// check's guide for the rule's help.
constexpr char kManPage[] = QUORVANE_MAN_PAGE_PATH;
constexpr char kCheckGuide[] = QUORVANE_CHECK_GUIDE_PATH;

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
         byte == '/';
}

Json Message(std::string_view text) { return {{"text", JsonString(text)}}; }

Json Region(const Finding& finding) {
  return {{"startLine", finding.Line},
          {"startColumn", static_cast<std::int64_t>(finding.CharColumn)},
          {"endColumn", static_cast<std::int64_t>(finding.CharColumn + finding.Chars)}};
}

constexpr char kRootBase[] = "SRCROOT";

// The source's path made absolute, lexically: "./" parts left out.
Text AbsoluteName(std::string_view source, const SarifRoot& root) {
  if (source.starts_with('/')) return Text(source);
  while (source.starts_with("./")) source.remove_prefix(2);
  return root.Current + (root.Current.ends_with('/') ? "" : "/") + Text(source);
}

Json Artifact(std::string_view source, const SarifRoot& root) {
  const Text absolute = AbsoluteName(source, root);
  const Text top = root.Root.ends_with('/') ? root.Root : root.Root + "/";
  if (absolute.starts_with(top)) {
    return {{"uri", JsonString(SourceUri(absolute.substr(top.size())))}, {"uriBaseId", kRootBase}};
  }
  return {{"uri", JsonString(SourceUri(absolute))}};
}

// The artifact's location in a result: the log's list names it too.
Json ArtifactAt(std::string_view source, const SarifRoot& root, std::size_t index) {
  Json location = Artifact(source, root);
  location["index"] = static_cast<std::int64_t>(index);
  return location;
}

char Upper(char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

// A suggestion as a fix: the word's region replaced by it.
Json Fix(std::string_view source, const SarifRoot& root, const Finding& finding,
         const Text& suggestion, std::size_t artifact) {
  Json replacement = {{"deletedRegion", Region(finding)}, {"insertedContent", Message(suggestion)}};
  Json change = {{"artifactLocation", ArtifactAt(source, root, artifact)},
                 {"replacements", Json::array({replacement})}};
  return {{"description", Message("Replace with '" + suggestion + "'")},
          {"artifactChanges", Json::array({change})}};
}

// FNV-1a, written out: a fingerprint must be the same in every build.
std::uint64_t Fnv(std::uint64_t hash, std::string_view bytes) {
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

Text Fingerprint(const Finding& finding) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  hash = Fnv(Fnv(hash, finding.Word), std::string_view("\0", 1));
  hash = Fnv(Fnv(hash, finding.Context), std::string_view("\0", 1));
  hash = Fnv(hash, std::to_string(finding.Occurrence));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

Json Rule() {
  return {
      {"id", kRuleId},
      {"name", "MisspelledWord"},
      {"shortDescription",
       Message("A word of a string literal or comment is not in the dictionary.")},
      {"fullDescription",
       Message("A word of a string literal, or of a comment when comments are checked, "
               "is neither in the Hunspell dictionary nor in a word list.")},
      {"help",
       {{"text",
         "Correct the word, or accept it: add it to the project's .quorvane-words, to the accept "
         "list "
         "of .quorvane.toml, or to a ' quorvane: ignore WORD directive in the source."},
        {"markdown",
         "Correct the word, or accept it: add it to the project's `.quorvane-words`, to the "
         "`accept` list of `.quorvane.toml`, or to a `' quorvane: ignore WORD` directive in the "
         "source."}}},
      {"helpUri", JsonString(SourceUri(kCheckGuide) + "#word-files")},
      {"defaultConfiguration", {{"level", "warning"}}}};
}

// The log with no results, its text cut where the first would stand:
// before (up to the results' bracket) and after (from it on).
std::pair<Text, Text> Envelope(const SarifRoot& root, const std::vector<Text>& failed,
                               const std::vector<SarifArtifact>& artifacts) {
  Json driver = {{"name", "quorvane"},
                 {"version", QUORVANE_VERSION},
                 {"semanticVersion", QUORVANE_VERSION},
                 {"informationUri", JsonString(SourceUri(kManPage))},
                 {"rules", Json::array({Rule()})}};
  Json invocation = {{"executionSuccessful", failed.empty()}};
  if (!failed.empty()) {
    Json notifications = Json::array();
    for (const Text& source : failed) {
      Json location = {{"physicalLocation", {{"artifactLocation", Artifact(source, root)}}}};
      notifications.push_back({{"level", "error"},
                               {"message", Message(source + " could not be checked")},
                               {"locations", Json::array({location})}});
    }
    invocation["toolExecutionNotifications"] = std::move(notifications);
  }
  const Text top = root.Root.ends_with('/') ? root.Root : root.Root + "/";
  Json run = {{"tool", {{"driver", driver}}},
              {"originalUriBaseIds", {{kRootBase, {{"uri", JsonString(SourceUri(top))}}}}},
              {"columnKind", "unicodeCodePoints"},
              {"results", Json::array()},
              {"invocations", Json::array({invocation})}};
  if (!artifacts.empty()) {
    Json list = Json::array();
    for (const SarifArtifact& artifact : artifacts) {
      list.push_back({{"location", Artifact(artifact.Source, root)},
                      {"encoding", JsonString(artifact.Encoding)}});
    }
    run["artifacts"] = std::move(list);
  }
  Json log = {{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
              {"version", "2.1.0"},
              {"runs", Json::array({run})}};
  Text whole;
  AppendJson(log, whole);
  const std::size_t results =
      whole.find("\"results\":[]") + std::string_view("\"results\":[").size();
  return {whole.substr(0, results), whole.substr(results)};
}

}  // namespace

Text SarifEncodingName(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"CP437", "IBM437"},         {"IBM437", "IBM437"},
      {"437", "IBM437"},           {"CP850", "IBM850"},
      {"IBM850", "IBM850"},        {"850", "IBM850"},
      {"CP1252", "windows-1252"},  {"WINDOWS-1252", "windows-1252"},
      {"LATIN1", "ISO-8859-1"},    {"ISO-8859-1", "ISO-8859-1"},
      {"ISO8859-1", "ISO-8859-1"}, {"UTF-8", "UTF-8"},
      {"UTF8", "UTF-8"},
  };
  Text upper;
  for (const char byte : name) upper += Upper(byte);
  for (const auto& [given, registered] : kNames) {
    if (upper == given) return Text(registered);
  }
  return Text(name);
}

void AppendSarifStart(const SarifRoot& root, Text& out) { out += Envelope(root, {}, {}).first; }

void AppendSarifResult(std::string_view source, const SarifRoot& root, const Finding& finding,
                       const std::vector<Text>& suggestions, bool first, std::size_t artifact,
                       Text& out) {
  out += first ? "\n" : ",\n";
  Json location = {
      {"physicalLocation",
       {{"artifactLocation", ArtifactAt(source, root, artifact)}, {"region", Region(finding)}}}};
  Json result = {
      {"ruleId", kRuleId},
      {"ruleIndex", 0},
      {"level", "warning"},
      {"message", Message(Text(finding.Comment ? "Misspelled word in a comment: "
                                               : "Misspelled word in a string literal: ") +
                          Text(finding.Word))},
      {"locations", Json::array({location})},
      {"partialFingerprints", {{"misspelledWord/v1", Fingerprint(finding)}}}};
  if (!suggestions.empty()) {
    Json fixes = Json::array();
    for (const Text& suggestion : suggestions)
      fixes.push_back(Fix(source, root, finding, suggestion, artifact));
    result["fixes"] = std::move(fixes);
  }
  AppendJson(result, out);
}

void AppendSarifEnd(const SarifRoot& root, const std::vector<Text>& failed,
                    const std::vector<SarifArtifact>& artifacts, Text& out) {
  out += '\n';
  out += Envelope(root, failed, artifacts).second;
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
