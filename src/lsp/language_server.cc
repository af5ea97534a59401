/*
 * Answers an editor's JSON-RPC messages and publishes the misspelled words of the documents it
 * holds open. A message body goes through Handle and Dispatch to Request or Notification, and what
 * is to be sent is appended to out as frames. An edit just marks its document in Documents_;
 * CheckChanged checks the marked ones, and SuggestSome then makes missing suggestions one word a
 * call. The documents share one Check_, built when first needed from Given_, the editor's
 * settings, and dropped when those change. Requests other than initialize are refused until that
 * one has come, and shutdown ends the checking.
 */
#include "lsp/language_server.h"

#include <unistd.h>

#include "check/check_run.h"
#include "config/config_file.h"
#include "host/console.h"
#include "host/paths.h"
#include "host/project_word.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestCancelled = -32800;
constexpr int kRequestFailed = -32803;

// window/showMessage's types.
constexpr int kMessageError = 1;
constexpr int kMessageWarning = 2;

constexpr std::size_t kSuggestions = 3;  // in a diagnostic, and as quick fixes

// The parameters' fault, answered with -32602.
struct BadParams {
  Text Why;
};

Json Response(const Json& id, Json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

// A text an editor shows its user: a character a terminal would act on (a
// C0 or C1 control, a bidirectional control) written \ooo, as findings
// lines write it, so that neither a name nor a word from the source can
// turn the text around or hide part of it.
Json ShownText(std::string_view text) { return JsonString(EscapedName(text)); }

// id is null where the message has no id that an answer could name.
Json ErrorResponse(const Json& id, int code, const Text& message) {
  return {
      {"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", ShownText(message)}}}};
}

Json NotificationOf(const char* method, Json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The result points into object, which must outlive it. BadParams is caught in Dispatch, so the
// handlers can read parameters without an error path of their own.
const Json& Member(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw BadParams{Text("no ") + key};
  return object[key];
}

const Text& StringMember(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_string()) throw BadParams{Text(key) + " is no string"};
  return value.get_ref<const Text&>();
}

// 3 passes, but 3.0 is refused, since the parser keeps it as a floating-point number.
std::int64_t NumberMember(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_number_integer()) throw BadParams{Text(key) + " is no integer"};
  return value.get<std::int64_t>();
}

LspPosition PositionMember(const Json& object, const char* key) {
  const Json& position = Member(object, key);
  return {NumberMember(position, "line"), NumberMember(position, "character")};
}

// -1 for any other character, so that an escape can be tested before it is decoded.
int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

// The path of a file: URI, its percent-escapes decoded; empty for any
// other URI.
Text FilePathOf(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  // "untitled:Untitled-1" gives an empty path, for which PathOf puts a name in the workspace's
  // folder.
  if (!uri.starts_with(kScheme)) return "";
  uri.remove_prefix(kScheme.size());
  const std::size_t path_start = uri.find('/');  // after an authority, "localhost" say
  if (path_start == std::string_view::npos) return "";
  uri.remove_prefix(path_start);
  Text path;
  for (std::size_t at = 0; at < uri.size(); ++at) {
    // A percent sign without two hex digits after it stays as it is: "%zz" is kept, and "%20"
    // becomes a space (2 * 16 + 0 = 32). Bytes are decoded singly, so a UTF-8 character written as
    // two escapes comes out whole.
    if (uri[at] == '%' && at + 2 < uri.size() && HexValue(uri[at + 1]) >= 0 &&
        HexValue(uri[at + 2]) >= 0) {
      path += static_cast<char>(HexValue(uri[at + 1]) * 16 + HexValue(uri[at + 2]));
      at += 2;
    } else {
      path += uri[at];
    }
  }
  return path;
}

Text CurrentFolder() {
  char buffer[4096];
  // getcwd fails when the path is longer than the buffer or the folder has been removed.
  return getcwd(buffer, sizeof buffer) == nullptr ? Text(".") : Text(buffer);
}

// The id of a message as text, to compare ids of either type.
Text IdText(const Json& id) { return id.dump(); }

}  // namespace

// The body is made first because the header gives its length, counted in bytes and not in
// characters.
void AppendFrame(const Json& message, Text& out) {
  Text body;
  AppendJson(message, body);
  out += "Content-Length: " + NumberText(static_cast<std::int64_t>(body.size())) + "\r\n\r\n";
  out += body;
}

// Goes over the bodies twice, since a cancellation comes after the request it names: the first
// pass gathers the cancelled ids, the second handles everything in order. The set lasts for one
// batch, so an id used again later is not taken for a cancelled one.
void LanguageServer::HandleBatch(const std::vector<Text>& bodies, Text& out) {
  Cancelled_.clear();
  for (const Text& body : bodies) {
    // Parsed without exceptions: a body that is not JSON gives a discarded value, which this pass
    // skips and Handle reports.
    const Json message = Json::parse(body, nullptr, false);
    if (message.is_object() && message.value("method", Json()) == "$/cancelRequest" &&
        message.contains("params") && message["params"].is_object() &&
        message["params"].contains("id")) {
      // The text keeps the quotes of a string, so that the ids 1 and "1" stay different.
      Cancelled_.insert(IdText(message["params"]["id"]));
    }
  }
  for (const Text& body : bodies) Handle(body, out);
  Cancelled_.clear();
}

void LanguageServer::Handle(std::string_view body, Text& out) {
  const Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    AppendFrame(ErrorResponse(nullptr, kParseError, "the message is not JSON"), out);
    return;
  }
  Dispatch(message, out);
}

void LanguageServer::Dispatch(const Json& message, Text& out) {
  if (!message.is_object()) {
    AppendFrame(ErrorResponse(nullptr, kInvalidRequest, "the message is not an object"), out);
    return;
  }
  // An id of null or 1.5 leaves this false; the message is then answered with an error under a
  // null id, neither as a request nor as a notification.
  const bool has_id =
      message.contains("id") && (message["id"].is_string() || message["id"].is_number_integer());
  if (!message.contains("method")) {  // an answer to a request of the server's
    // Zero means that no answer is awaited. An answer with any other id is dropped, such as one to
    // a question that a newer one has replaced.
    if (AwaitingConfiguration_ != 0 && message.value("id", Json()) == AwaitingConfiguration_) {
      AwaitingConfiguration_ = 0;
      // An error answer has no result; the null taken for it leaves the settings as they are.
      const Json result = message.value("result", Json());
      // One section was asked for, so the first element is the one that counts.
      if (result.is_array() && !result.empty()) ApplySettings(result[0], out);
    }
    return;
  }
  if (!message["method"].is_string()) {
    if (has_id)
      AppendFrame(ErrorResponse(message["id"], kInvalidRequest, "the method is not a string"), out);
    return;
  }
  const Text& method = message["method"].get_ref<const Text&>();
  // Static, since params may refer to it; an empty object lets the handlers look for members in
  // the usual way.
  static const Json kNoParams = Json::object();
  const Json& params = message.contains("params") ? message["params"] : kNoParams;
  // The JSON library throws too, for example when value is called on params that are an array.
  // Both kinds of exception end as invalid parameters, and the server goes on with the next
  // message.
  try {
    if (has_id) {
      Request(message["id"], method, params, out);
    } else if (message.contains("id")) {
      AppendFrame(
          ErrorResponse(nullptr, kInvalidRequest, "the id is neither a string nor an integer"),
          out);
    } else {
      Notification(method, params, out);
    }
  } catch (const BadParams& bad) {
    RefuseParams(message, method, bad.Why, out);
  } catch (const nlohmann::json::exception& failure) {
    RefuseParams(message, method, failure.what(), out);
  }
}

// A request with wrong parameters gets -32602; a notification has no
// answer, so its fault goes to the server's log, standard error.
void LanguageServer::RefuseParams(const Json& message, const Text& method, const Text& why,
                                  Text& out) const {
  if (message.contains("id")) {
    AppendFrame(ErrorResponse(message["id"], kInvalidParams, "invalid params: " + why), out);
  } else {
    ReportWarning(QuotedText(method) + ": invalid params: " + EscapedName(why));
  }
}

void LanguageServer::Request(const Json& id, const Text& method, const Json& params, Text& out) {
  // Comes before all else, so a cancelled request does no work but still gets its one answer.
  if (Cancelled_.contains(IdText(id))) {
    AppendFrame(ErrorResponse(id, kRequestCancelled, "cancelled"), out);
    return;
  }
  if (method == "initialize") {
    // The answer goes out ahead of the messages ApplySettings may show about the options.
    // Initialize must also run first because it sets Root_, which the reading of the settings
    // uses.
    AppendFrame(Response(id, Initialize(params)), out);
    ApplySettings(params.value("initializationOptions", Json()), out);
    return;
  }
  if (!Initialized_) {
    AppendFrame(ErrorResponse(id, kServerNotInitialized, "the server is not initialized"), out);
    return;
  }
  if (method == "shutdown") {
    // Must come before ShutDown_ is set, since CheckChanged does nothing after that.
    CheckChanged(out, true);  // the changes already read are answered first, whole
    ShutDown_ = true;
    // The result is null but present, as a response without an error needs one.
    AppendFrame(Response(id, nullptr), out);
  } else if (ShutDown_) {
    AppendFrame(ErrorResponse(id, kInvalidRequest, "the server is shut down"), out);
  } else if (method == "textDocument/codeAction") {
    // CodeActions may check the document and append its diagnostics to out; these then stand
    // before the answer.
    const Json actions = CodeActions(params, out);
    AppendFrame(Response(id, actions), out);
  } else if (method == "workspace/executeCommand") {
    // A command that failed is answered as one, besides the message shown.
    Text failure;
    // As with the actions, messages and diagnostics of the command come before its answer. An
    // empty failure means success.
    const Json result = ExecuteCommand(params, failure, out);
    AppendFrame(failure.empty() ? Response(id, result) : ErrorResponse(id, kRequestFailed, failure),
                out);
  } else {
    AppendFrame(ErrorResponse(id, kMethodNotFound, "unknown method " + QuotedText(method)), out);
  }
}

void LanguageServer::Notification(const Text& method, const Json& params, Text& out) {
  if (method == "exit") {
    // Tested ahead of Initialized_, so that exit works at any time; the status is 0 after a
    // shutdown request and 1 without one.
    ExitStatus_ = ShutDown_ ? 0 : 1;
    return;
  }
  // Notifications have no answer, so those that come too early are dropped silently.
  if (!Initialized_) return;
  if (method == "initialized") {
    AskConfiguration(out);
  } else if (method == "textDocument/didOpen") {
    // Opening and changing store the text and mark it, so several edits read together cost one
    // check.
    Open(params);
  } else if (method == "textDocument/didChange") {
    Change(params);
  } else if (method == "textDocument/didSave") {
    const Text& uri = StringMember(Member(params, "textDocument"), "uri");
    if (const auto found = Documents_.find(uri); found != Documents_.end()) {
      // The text is optional here, as Initialize asks for saves without it. The document is marked
      // for a check either way.
      if (params.contains("text") && params["text"].is_string())
        found->second.Body = params["text"];
      found->second.Changed = true;
    }
  } else if (method == "textDocument/didClose") {
    Close(params, out);
  } else if (method == "workspace/didChangeConfiguration") {
    const Json settings = params.value("settings", Json());
    // Some editors send the settings along, others just say that they changed; without a
    // "quorvane" member they are asked for.
    if (settings.is_object() && settings.contains("quorvane")) {
      ApplySettings(settings["quorvane"], out);
    } else {
      AskConfiguration(out);
    }
  } else if (method == "workspace/didChangeWatchedFiles") {
    MarkAllChanged();  // the word files are read again at each check
  }
  // Any other notification, those of "$/" included, is left alone.
}

Json LanguageServer::Initialize(const Json& params) {
  Initialized_ = true;
  if (params.contains("processId") && params["processId"].is_number_integer()) {
    Parent_ = params["processId"].get<std::int64_t>();
  }
  const Json capabilities = params.value("capabilities", Json::object());
  // Each level is tested before it is searched, since value throws on anything but an object. A
  // client that sends something else here is treated as one without the capability, and initialize
  // still succeeds.
  if (capabilities.is_object()) {
    const Json general = capabilities.value("general", Json::object());
    if (general.is_object()) {
      const Json encodings = general.value("positionEncodings", Json::array());
      if (encodings.is_array()) {
        for (const Json& encoding : encodings) {
          // Taken wherever it stands in the list. Positions then count bytes within a line, and
          // the answer below has to name the same encoding.
          if (encoding == "utf-8") Encoding_ = PositionEncoding::kUtf8;
        }
      }
    }
    const Json workspace = capabilities.value("workspace", Json::object());
    AsksConfiguration_ = workspace.is_object() && workspace.value("configuration", false) == true;
  }
  // The workspace's folder: the first of workspaceFolders, else rootUri,
  // else rootPath, else the server's own.
  const Json folders = params.value("workspaceFolders", Json());
  if (folders.is_array() && !folders.empty() && folders[0].is_object() &&
      folders[0].value("uri", Json()).is_string()) {
    Root_ = FilePathOf(folders[0]["uri"].get<Text>());
  }
  // Tests Root_ and not the member before it, because a workspace folder with a URI that is no
  // file URI leaves Root_ empty as well.
  if (Root_.empty() && params.value("rootUri", Json()).is_string())
    Root_ = FilePathOf(params["rootUri"].get<Text>());
  if (Root_.empty() && params.value("rootPath", Json()).is_string())
    Root_ = params["rootPath"].get<Text>();
  if (Root_.empty()) Root_ = CurrentFolder();
  const char* encoding = Encoding_ == PositionEncoding::kUtf8 ? "utf-8" : "utf-16";
  // Change kind 2 lets the editor send ranges with their new text instead of the whole document;
  // Change applies them.
  Json sync = {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}};
  Json capabilities_given = {
      {"positionEncoding", encoding},
      {"textDocumentSync", sync},
      {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
      {"executeCommandProvider", {{"commands", Json::array({kAddWordCommand})}}}};
  return {{"capabilities", capabilities_given},
          {"serverInfo", {{"name", "quorvane"}, {"version", QUORVANE_VERSION}}}};
}

void LanguageServer::ShowMessage(int type, const Text& message, Text& out) const {
  AppendFrame(
      NotificationOf("window/showMessage", {{"type", type}, {"message", ShownText(message)}}), out);
}

void LanguageServer::AskConfiguration(Text& out) {
  if (!AsksConfiguration_) return;
  Json items = Json::array({Json{{"section", "quorvane"}}});
  AppendFrame({{"jsonrpc", "2.0"},
               {"id", NextRequest_++},
               {"method", "workspace/configuration"},
               {"params", {{"items", items}}}},
              out);
  // The id sent was the number before the increment: with NextRequest_ at 5, the question has id
  // 5, the counter goes to 6, and 5 is awaited. A second question before the answer replaces the
  // first.
  AwaitingConfiguration_ = NextRequest_ - 1;
}

namespace {

// The editor's settings as the lines of a settings file, so that they
// are read as .quorvane.toml is, key for key: JSON's strings, numbers,
// booleans and arrays of them are TOML's too, written without escapes
// TOML lacks (a string is UTF-8 as it stands).
Text AsToml(const Json& section, Text& wrong) {
  // From {"comments": true, "Max": 3} comes the line "comments = true", while Max is named in
  // wrong because of its capital letter. The caller shows wrong as one warning and still uses the
  // other keys.
  Text toml;
  for (const auto& [key, value] : section.items()) {
    const bool plain =
        value.is_boolean() || value.is_number_integer() || value.is_string() || value.is_array();
    // The key is written into the text bare, so a character that could mean something else in
    // TOML, such as a dot, a quote or a line end, rules it out.
    if (!plain || key.find_first_not_of("abcdefghijklmnopqrstuvwxyz-_") != Text::npos) {
      wrong += ' ';
      wrong += QuotedText(key);
      continue;
    }
    toml += key + " = ";
    AppendJson(value, toml);
    toml += '\n';
  }
  return toml;
}

}  // namespace

void LanguageServer::ApplySettings(const Json& given, Text& out) {
  // A client without initialization options gives null here, which changes nothing.
  if (!given.is_object()) return;
  // Takes both {"quorvane": {...}} and the bare section, since the callers pass on either.
  const Json& section =
      given.contains("quorvane") && given["quorvane"].is_object() ? given["quorvane"] : given;
  Text wrong;
  const ConfigFile parsed = ParseConfig(AsToml(section, wrong), "the editor's settings", Root_);
  if (!wrong.empty())
    ShowMessage(kMessageWarning, "quorvane: the editor's settings not used:" + wrong, out);
  for (const ConfigProblem& problem : parsed.Problems) {
    ShowMessage(parsed.Broken ? kMessageError : kMessageWarning, "quorvane: " + problem.Message,
                out);
  }
  // Settings that cannot be read leave the earlier ones in force, along with the check built from
  // them.
  if (parsed.Broken) return;
  // Replaced whole and not merged: a key the editor no longer sends is no longer set.
  Given_ = parsed.Values;
  // New settings may name other dictionaries or word files: the check is
  // set up again for them.
  Check_.reset();
  // Lets ReadyToCheck try again after settings that could not be used.
  CheckFailed_ = false;
  MarkAllChanged();
}

void LanguageServer::ShowProblems(Text& out) {
  for (const auto& [problem, broken] : Problems_) {
    Text message = DescribeProblem(problem);
    if (broken) message += " (the documents it holds for are not checked)";
    // Settings are searched again at every check, so the same problem comes back each time; Shown_
    // keeps its text and lets it through once.
    if (Shown_.insert(message).second)
      ShowMessage(broken ? kMessageError : kMessageWarning, "quorvane: " + message, out);
  }
  Problems_.clear();
}

void LanguageServer::MarkAllChanged() {
  for (auto& [uri, document] : Documents_) document.Changed = true;
}

void LanguageServer::Open(const Json& params) {
  const Json& item = Member(params, "textDocument");
  const Text& uri = StringMember(item, "uri");
  // A document opened a second time takes over its old entry, with the new text in place of the
  // old.
  Document& document = Documents_[uri];
  document.Body = StringMember(item, "text");
  const Json version = item.value("version", Json(0));
  document.Version = version.is_number_integer() ? version.get<std::int64_t>() : 0;
  document.Changed = true;
  // The findings' offsets belong to the text just replaced.
  document.Found.clear();
}

void LanguageServer::Change(const Json& params) {
  const Json& item = Member(params, "textDocument");
  const auto found = Documents_.find(StringMember(item, "uri"));
  // An edit of an unknown document is ignored, as there is no text its range could refer to.
  if (found == Documents_.end()) return;  // never opened: nothing to change
  Document& document = found->second;
  const Json& changes = Member(params, "contentChanges");
  if (!changes.is_array()) throw BadParams{"contentChanges is no array"};
  for (const Json& change : changes) {
    const Text& text = StringMember(change, "text");
    if (!change.contains("range")) {
      // A change without a range is the whole new text.
      document.Body = text;
      continue;
    }
    const Json& range = change["range"];
    // Worked out anew for each change, because its range refers to the text as the change before
    // it left it. In a first line PRINT "wrold", the range from character 7 to 12 covers the five
    // letters, which are replaced in place.
    const std::vector<std::size_t> starts = LineStarts(document.Body);
    std::size_t start = OffsetOf(document.Body, starts, PositionMember(range, "start"), Encoding_);
    std::size_t end = OffsetOf(document.Body, starts, PositionMember(range, "end"), Encoding_);
    // Swapped ends are put in order, since end - start would wrap around as an unsigned number.
    if (end < start) std::swap(start, end);
    document.Body.replace(start, end - start, text);
  }
  if (item.contains("version") && item["version"].is_number_integer())
    document.Version = item["version"];
  document.Changed = true;
}

void LanguageServer::Close(const Json& params, Text& out) {
  const Text uri = StringMember(Member(params, "textDocument"), "uri");
  if (Documents_.erase(uri) == 0) return;
  // The editor keeps showing diagnostics until they are replaced, so an empty list takes them
  // away.
  AppendFrame(NotificationOf("textDocument/publishDiagnostics",
                             {{"uri", uri}, {"diagnostics", Json::array()}}),
              out);
}

Text LanguageServer::PathOf(const Text& uri) const {
  const Text path = FilePathOf(uri);
  // A buffer never saved takes the words of the workspace's folder.
  return path.empty() ? Root_ + "/untitled.bas" : path;
}

bool LanguageServer::ReadyToCheck(Text& out) {
  // CheckFailed_ keeps a failed setup from being repeated, and its message from being shown, at
  // every edit; ApplySettings clears it.
  if (!Checking_ || CheckFailed_) return false;
  if (Check_) return true;
  CheckOptions options;
  options.Given = Given_;
  Check_ = std::make_unique<SpellCheck>();
  if (!PrepareCheck(options, Check_->Settings, Check_->Rules, Check_->Judge)) {
    // A half-made check must not stay, since the code elsewhere takes a non-null Check_ for a
    // usable one.
    Check_.reset();
    CheckFailed_ = true;
    ShowMessage(kMessageError,
                "quorvane: cannot check with these settings (the server's log says why)", out);
    return false;
  }
  return true;
}

// starts must be the line starts of the present document.Body. The end is the place after the last
// byte: offset 7 and length 5 in the first line of an ASCII text give 0:7 to 0:12.
Json LanguageServer::RangeOf(const Document& document, const std::vector<std::size_t>& starts,
                             std::size_t offset, std::size_t length) const {
  const LspPosition start = PositionOf(document.Body, starts, offset, Encoding_);
  const LspPosition end = PositionOf(document.Body, starts, offset + length, Encoding_);
  return {{"start", {{"line", start.Line}, {"character", start.Character}}},
          {"end", {{"line", end.Line}, {"character", end.Character}}}};
}

Json LanguageServer::Diagnostic(const Document& document, const std::vector<std::size_t>& starts,
                                const DocumentFinding& finding) const {
  const int severity = static_cast<int>(document.Severity) + 1;  // the protocol's Error is 1
  Text message = "Unknown word: " + finding.Word;
  if (!finding.Suggestions.empty()) message += " (" + ListOf(finding.Suggestions) + ")";
  Json suggestions = Json::array();
  for (const Text& suggestion : finding.Suggestions) suggestions.push_back(JsonString(suggestion));
  // The message is escaped for display, while data carries the word and its suggestions without
  // those escapes.
  return {{"range", RangeOf(document, starts, finding.Offset, finding.Length)},
          {"severity", severity},
          {"code", finding.Comment ? "misspelled-comment-word" : "misspelled-literal-word"},
          {"source", "quorvane"},
          {"message", ShownText(message)},
          {"data", {{"word", JsonString(finding.Word)}, {"suggestions", suggestions}}}};
}

void LanguageServer::CheckDocumentNow(const Text& uri, Document& document, bool complete,
                                      Text& out) {
  // The marks are cleared before the work, so a document that cannot be checked is not tried again
  // until something marks it. Its findings go too, and the empty list published at the end removes
  // the old ones from the editor.
  document.Changed = false;
  document.Pending = false;
  document.Found.clear();
  const Text path = PathOf(uri);
  if (!Checking_) {
    AppendFrame(NotificationOf(
                    "textDocument/publishDiagnostics",
                    {{"uri", uri}, {"version", document.Version}, {"diagnostics", Json::array()}}),
                out);
    return;
  }
  // The settings and word files are read again for each check, so that
  // one changed by hand or by the command is taken.
  if (!Search_) {
    Search_ = std::make_unique<ConfigSearch>(ConfigChoice{},
                                             [this](const ConfigProblem& problem, bool broken) {
                                               Problems_.push_back({problem, broken});
                                             });
  }
  // Without this the search could answer from what it read for an earlier check.
  Search_->Forget();
  const SourceSettings& found = Search_->ForSource(path);
  // A copy, so that the editor's settings, which win over those found for the path, do not get
  // into what the search keeps.
  Settings settings = found.Values;
  settings.Override(Given_);
  document.Severity = settings.Severity.Value.value_or(DiagnosticSeverity::kInformation);
  // An editor's user reads the comments: they are checked unless a
  // setting says otherwise.
  const bool comments = settings.Comments.Value.value_or(true);
  // Comes after ForSource, during which the callback above gathers the problems.
  ShowProblems(out);
  if (found.Broken == nullptr && ReadyToCheck(out)) {
    // Check_ serves all documents, so the words taken for the previous one are dropped before this
    // one is checked.
    Check_->Judge.Project = ProjectWords();
    Check_->Judge.Opened.Words.clear();  // the settings' word files too
    if (Check_->Settings.Search) Check_->Settings.Search->Forget();
    // Asks for 0 suggestions, as they cost the most time: the findings are published first, and
    // SuggestionsOf supplies the suggestions from its own store.
    if (!CheckDocument(document.Body, path, comments, 0, Check_->Settings, Check_->Rules,
                       Check_->Judge, Check_->Source, Check_->Sink, document.Found)) {
      ShowMessage(kMessageWarning,
                  "quorvane: cannot check " + QuotedName(path) + " (the server's log says why)",
                  out);
    }
    // The words whose suggestions were known are ranked again at once
    // with the words the program now uses (the dictionary keeps what
    // costs time); the others wait.
    std::swap(document.Program, Check_->Source.Program);
    // The table is emptied so that SuggestionsOf ranks these words anew instead of returning the
    // old lists. It uses document.Program, hence the swap before it. Words no longer found drop
    // out of the table here.
    const auto known = std::move(document.Suggested);
    document.Suggested.clear();
    for (const DocumentFinding& finding : document.Found) {
      if (known.contains(finding.Word)) SuggestionsOf(document, finding.Word);
    }
  }
  // Published even when suggestions are missing: the editor marks the words at once, and a second
  // publication brings the rest.
  document.Pending = !Suggest(document, complete);
  Publish(uri, document, out);
}

// Makes the suggestions for a word once per document and keeps them until its next check. Check_
// must be set for a word not yet known.
const std::vector<Text>& LanguageServer::SuggestionsOf(Document& document, const Text& word) {
  auto known = document.Suggested.find(word);
  if (known == document.Suggested.end()) {
    known = document.Suggested
                .emplace(word, Check_->Judge.Dictionary->Suggest(word, kSuggestions,
                                                                 OwnWordsOf(document.Program)))
                .first;
  }
  return known->second;
}

// Fills in the suggestions already known, or with complete makes the missing ones too. True when
// no finding still waits; joined words get none and do not count as waiting.
bool LanguageServer::Suggest(Document& document, bool complete) {
  bool all = true;
  for (DocumentFinding& finding : document.Found) {
    if (finding.Joined) continue;
    if (complete) {
      finding.Suggestions = SuggestionsOf(document, finding.Word);
    } else if (const auto known = document.Suggested.find(finding.Word);
               known != document.Suggested.end()) {
      finding.Suggestions = known->second;
    } else {
      all = false;
    }
  }
  return all;
}

void LanguageServer::Publish(const Text& uri, const Document& document, Text& out) const {
  // Computed once for all findings, and from the same text their offsets were taken from.
  const std::vector<std::size_t> starts = LineStarts(document.Body);
  Json diagnostics = Json::array();
  for (const DocumentFinding& finding : document.Found)
    diagnostics.push_back(Diagnostic(document, starts, finding));
  AppendFrame(
      NotificationOf("textDocument/publishDiagnostics",
                     {{"uri", uri}, {"version", document.Version}, {"diagnostics", diagnostics}}),
      out);
}

bool LanguageServer::SuggestionsPending() const {
  for (const auto& [uri, document] : Documents_) {
    if (document.Pending) return true;
  }
  return false;
}

// Works on the first pending document it meets. With three different words waiting, three calls
// make one list each, and the fourth finds nothing missing, copies the lists into the findings and
// publishes them.
void LanguageServer::SuggestSome(Text& out) {
  if (!Check_) return;
  for (auto& [uri, document] : Documents_) {
    if (!document.Pending) continue;
    for (const DocumentFinding& finding : document.Found) {
      // A word found several times costs one call, as Suggested is keyed by the word.
      if (finding.Joined || document.Suggested.contains(finding.Word)) continue;
      SuggestionsOf(document, finding.Word);
      return;  // one word a call: what the editor sends next is read between
    }
    Suggest(document, false);
    document.Pending = false;
    Publish(uri, document, out);
    return;
  }
}

void LanguageServer::CheckChanged(Text& out, bool complete) {
  if (ShutDown_) return;
  for (auto& [uri, document] : Documents_) {
    if (document.Changed) {
      // The check publishes by itself. A document that is merely pending keeps its findings and,
      // when complete is asked for, gets the missing suggestions without another check.
      CheckDocumentNow(uri, document, complete, out);
    } else if (complete && document.Pending) {
      Suggest(document, true);
      document.Pending = false;
      Publish(uri, document, out);
    }
  }
}

Json LanguageServer::CodeActions(const Json& params, Text& out) {
  const Text& uri = StringMember(Member(params, "textDocument"), "uri");
  const Json& range = Member(params, "range");
  // Read before the document is looked up, so that a malformed request is refused even for an
  // unknown document.
  const LspPosition from = PositionMember(range, "start");
  const LspPosition to = PositionMember(range, "end");
  Json actions = Json::array();
  const auto found = Documents_.find(uri);
  if (found == Documents_.end()) return actions;
  Document& document = found->second;
  // The actions offer the suggestions: a document changed since its check
  // is checked with all of them, else those of the findings asked about
  // are made now.
  if (document.Changed) CheckDocumentNow(uri, document, true, out);
  const std::vector<std::size_t> starts = LineStarts(document.Body);
  const std::size_t first = OffsetOf(document.Body, starts, from, Encoding_);
  const std::size_t last = OffsetOf(document.Body, starts, to, Encoding_);
  bool made = false;
  for (DocumentFinding& finding : document.Found) {
    // Both ends count as touching: a word at offset 7 of length 5 is met by a cursor at 7 or at
    // 12, but not at 13.
    if (finding.Offset > last || finding.Offset + finding.Length < first ||
        !finding.Suggestions.empty() || finding.Joined)
      continue;
    // Asked before SuggestionsOf, which adds the word to the table.
    made = made || !document.Suggested.contains(finding.Word);
    finding.Suggestions = SuggestionsOf(document, finding.Word);
  }
  // Publishes again just when the words made here were the last ones missing; otherwise the
  // document stays pending for SuggestSome.
  if (made && document.Pending && Suggest(document, false)) {
    document.Pending = false;
    Publish(uri, document, out);
  }
  // The check is made when first needed: before it, the BASIC reading,
  // its default.
  const Syntax reading = Check_ != nullptr ? Check_->Rules.Reading : Syntax::kBasic;
  const bool numbered = HasNumberedLines(document.Body, reading);
  // One CRLF anywhere is enough to have the inserted line end in CRLF.
  const Text line_end = document.Body.find("\r\n") != Text::npos ? "\r\n" : "\n";
  // How the file keeps its text, read from it when a suggestion first
  // needs it: an editor asks for actions at every move of the cursor.
  std::optional<DocumentWriting> writing;
  for (const DocumentFinding& finding : document.Found) {
    // A finding the range touches, an empty range's place included.
    if (finding.Offset > last || finding.Offset + finding.Length < first) continue;
    const Json diagnostic = Diagnostic(document, starts, finding);
    const Json diagnostics = Json::array({diagnostic});
    // The first suggestion the fix allows is the preferred one, which need not be the first in the
    // list.
    bool preferred = true;
    for (const Text& suggestion : finding.Suggestions) {
      if (!writing) {
        writing = Check_ != nullptr ? WritingOf(document.Body, PathOf(uri), Check_->Judge)
                                    : DocumentWriting{};
      }
      if (!FixAllows(document.Body, reading, *writing, finding, suggestion)) continue;
      // newText holds the suggestion itself; just the title is escaped, as it is for display.
      Json edit = {{"range", diagnostic["range"]}, {"newText", JsonString(suggestion)}};
      actions.push_back({{"title", ShownText("Change to " + suggestion)},
                         {"kind", "quickfix"},
                         {"diagnostics", diagnostics},
                         {"isPreferred", preferred},
                         {"edit", {{"changes", {{uri, Json::array({edit})}}}}}});
      preferred = false;
    }
    const Text word_title = "Add " + finding.Word + " to the project's words";
    // Carries a command and no edit: the editor sends it back with these two arguments, in the
    // order ExecuteCommand expects, and the server writes the word file. It is offered for joined
    // words too, which have no replacement.
    actions.push_back({{"title", ShownText(word_title)},
                       {"kind", "quickfix"},
                       {"diagnostics", diagnostics},
                       {"command",
                        {{"title", ShownText(word_title)},
                         {"command", kAddWordCommand},
                         {"arguments", Json::array({uri, JsonString(finding.Word)})}}}});
    // A new first line would have no number, so programs with numbered lines do not get this
    // action.
    if (!numbered) {
      // An empty range at the very start, so the text is inserted and nothing is replaced.
      Json top = {{"start", {{"line", 0}, {"character", 0}}},
                  {"end", {{"line", 0}, {"character", 0}}}};
      Json edit = {{"range", top},
                   {"newText", JsonString("' quorvane: ignore " + finding.Word + line_end)}};
      actions.push_back({{"title", ShownText("Ignore " + finding.Word + " in this file")},
                         {"kind", "quickfix"},
                         {"diagnostics", diagnostics},
                         {"edit", {{"changes", {{uri, Json::array({edit})}}}}}});
    }
  }
  return actions;
}

Json LanguageServer::ExecuteCommand(const Json& params, Text& failure, Text& out) {
  // What is thrown here reaches Dispatch and is answered as invalid parameters; a word that cannot
  // be written is a failed request instead.
  if (StringMember(params, "command") != kAddWordCommand) throw BadParams{"unknown command"};
  const Json& arguments = Member(params, "arguments");
  if (!arguments.is_array() || arguments.size() != 2 || !arguments[0].is_string() ||
      !arguments[1].is_string()) {
    throw BadParams{"the arguments are not a URI and a word"};
  }
  const Text word = arguments[1].get<Text>();
  if (word.empty()) throw BadParams{"no word"};
  // A control character (a line end, an escape, a NUL) is no letter of a
  // word, and would be written into the project's word file.
  if (HoldsControlCharacter(word)) throw BadParams{"the word holds a control character"};
  Text file;
  Text reason;
  // The path of the document decides which word file is used; for a buffer without a file it is
  // one found from the workspace's folder.
  if (AddProjectWord(PathOf(arguments[0].get<Text>()), word, file, reason) != 0) {
    const Text why = "cannot add " + QuotedText(word) + " to " + QuotedName(file) + ": " + reason;
    ShowMessage(kMessageError, "quorvane: " + why, out);
    // Set besides the message, so that Request answers with an error and the editor does not take
    // the command for done.
    failure = why;
    return nullptr;
  }
  // The word file may hold for other open documents as well, so all of them are checked again, and
  // their diagnostics stand in out before the command's answer.
  MarkAllChanged();
  CheckChanged(out);
  return nullptr;
}

}  // namespace quorvane
