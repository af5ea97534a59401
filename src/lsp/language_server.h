// The language server's answers: it takes the bodies of the messages an
// editor sends (JSON-RPC 2.0, LSP 3.17) and appends the framed messages it
// sends back. The documents the editor holds are checked when asked by
// CheckChanged, not at each change, so that changes coming faster than the
// check are taken together and the last text wins. It reads and writes no
// stream itself; lsp_run does.
#ifndef QUORVANE_LSP_LANGUAGE_SERVER_H_
#define QUORVANE_LSP_LANGUAGE_SERVER_H_

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/check_options.h"
#include "check/check_source.h"
#include "config/config_search.h"
#include "config/settings.h"
#include "lsp/document_check.h"
#include "lsp/positions.h"
#include "report/json_report.h"
#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

// The command of the action that adds a word to the project's words.
inline constexpr char kAddWordCommand[] = "quorvane.addWord";

class LanguageServer {
 public:
  // checking false makes a server that never opens a dictionary and so
  // publishes no findings: the fuzzer's.
  explicit LanguageServer(bool checking = true) : Checking_(checking) {}

  // Handles the messages read together, in order; a request that a
  // $/cancelRequest among them names gets the error -32800 instead.
  void HandleBatch(const std::vector<Text>& bodies, Text& out);

  // Handles one message.
  void Handle(std::string_view body, Text& out);

  // Checks the documents changed since their last check and publishes
  // their diagnostics. Hunspell's suggestions take a while for a word it
  // has not seen (tens of milliseconds), so, unless complete, a finding
  // whose word is new is published without them first, and SuggestSome
  // adds them later, while the editor sends nothing.
  void CheckChanged(Text& out, bool complete = false);

  // Whether a document waits for suggestions.
  bool SuggestionsPending() const;
  // Asks for the suggestions of one new word; the diagnostics of a
  // document are published again once all its words have them.
  void SuggestSome(Text& out);

  bool Exited() const { return ExitStatus_.has_value(); }
  int ExitStatus() const { return ExitStatus_.value_or(1); }
  // The editor's process, from initialize; 0 when not told.
  std::int64_t Parent() const { return Parent_; }

 private:
  struct Document {
    Text Body;  // the text as the editor holds it, UTF-8
    std::int64_t Version = 0;
    bool Changed = true;
    std::vector<DocumentFinding> Found;
    DiagnosticSeverity Severity = DiagnosticSeverity::kInformation;  // of its settings
    bool Pending = false;  // published without the suggestions of a new word
    ProgramWords Program;  // the words its program uses, as its last check read them
    // The suggestions of its words, ranked with Program.
    std::unordered_map<Text, std::vector<Text>, TextHash, std::equal_to<>> Suggested;
  };

  void Dispatch(const Json& message, Text& out);
  void RefuseParams(const Json& message, const Text& method, const Text& why, Text& out) const;
  void Request(const Json& id, const Text& method, const Json& params, Text& out);
  void Notification(const Text& method, const Json& params, Text& out);
  Json Initialize(const Json& params);
  void ApplySettings(const Json& section, Text& out);
  void ShowProblems(Text& out);
  void AskConfiguration(Text& out);
  void Open(const Json& params);
  void Change(const Json& params);
  void Close(const Json& params, Text& out);
  Json CodeActions(const Json& params, Text& out);
  // Runs the command; failure says why when it failed.
  Json ExecuteCommand(const Json& params, Text& failure, Text& out);
  void CheckDocumentNow(const Text& uri, Document& document, bool complete, Text& out);
  // Gives the findings the suggestions known, all of them when complete.
  // Returns whether every finding has its suggestions.
  bool Suggest(Document& document, bool complete);
  // The suggestions of a word of the document, made now unless known.
  const std::vector<Text>& SuggestionsOf(Document& document, const Text& word);
  void Publish(const Text& uri, const Document& document, Text& out) const;
  Json Diagnostic(const Document& document, const std::vector<std::size_t>& starts,
                  const DocumentFinding& finding) const;
  Json RangeOf(const Document& document, const std::vector<std::size_t>& starts, std::size_t offset,
               std::size_t length) const;
  Text PathOf(const Text& uri) const;
  bool ReadyToCheck(Text& out);
  void ShowMessage(int type, const Text& message, Text& out) const;
  void MarkAllChanged();

  bool Checking_;
  bool Initialized_ = false;
  bool ShutDown_ = false;
  std::optional<int> ExitStatus_;
  std::int64_t Parent_ = 0;
  PositionEncoding Encoding_ = PositionEncoding::kUtf16;
  bool AsksConfiguration_ = false;          // the client answers workspace/configuration
  std::int64_t NextRequest_ = 1;            // of the requests the server sends
  std::int64_t AwaitingConfiguration_ = 0;  // the id of the request for the settings
  Text Root_;                               // the workspace's folder
  Settings Given_;                          // the editor's settings, over every file's
  // The settings files, read afresh before each check; their problems,
  // and those of the editor's settings, are shown once each.
  std::unique_ptr<ConfigSearch> Search_;
  std::vector<std::pair<ConfigProblem, bool>> Problems_;
  std::set<Text> Shown_;
  std::unique_ptr<SpellCheck> Check_;  // made when first needed, again when the settings change
  bool CheckFailed_ = false;           // PrepareCheck failed with these settings
  std::map<Text, Document> Documents_;
  std::set<Text> Cancelled_;  // ids (as JSON text) of the batch's cancelled requests
};

// A message as the base protocol frames it.
void AppendFrame(const Json& message, Text& out);

}  // namespace quorvane

#endif  // QUORVANE_LSP_LANGUAGE_SERVER_H_
