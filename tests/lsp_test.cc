// The language server through its protocol, driven by a small client of
// the test's own: a session's messages are framed and given on standard
// input at once (so that what the server reads together is known), and
// its answers are read back from standard output. The server's edges are
// cases of tables: positions in both encodings, changes, closing, bad
// messages, the ways a session ends, the editor's death.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

using nlohmann::json;

std::string Frame(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Frame(const json& message) { return Frame(message.dump()); }

json Initialize(const ScratchDir& dir, bool utf8) {
  json capabilities = json::object();
  if (utf8) capabilities["general"]["positionEncodings"] = {"utf-8", "utf-16"};
  return {{"jsonrpc", "2.0"},
          {"id", 1},
          {"method", "initialize"},
          {"params",
           {{"processId", nullptr},
            {"rootUri", "file://" + dir.path()},
            {"capabilities", capabilities},
            {"initializationOptions", {{"quorvane", {{"lang", "qv_TEST"}}}}}}}};
}

json Notice(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json Ask(int id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

std::string UriOf(const ScratchDir& dir, const std::string& name) {
  return "file://" + dir.path() + "/" + name;
}

json Open(const std::string& uri, const std::string& text) {
  return Notice(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "basic"}, {"version", 1}, {"text", text}}}});
}

const std::string kEnd = Frame(Ask(99, "shutdown", nullptr)) + Frame(Notice("exit", nullptr));

struct Session {
  RunResult Run;
  std::vector<json> Messages;  // what the server wrote, in order

  // The diagnostics last published for uri.
  json Diagnostics(const std::string& uri) const {
    json last;
    for (const json& message : Messages) {
      if (message.value("method", "") == "textDocument/publishDiagnostics" &&
          message["params"]["uri"] == uri) {
        last = message["params"]["diagnostics"];
      }
    }
    return last;
  }
  int Published(const std::string& uri) const {
    int count = 0;
    for (const json& message : Messages) {
      count += message.value("method", "") == "textDocument/publishDiagnostics" &&
               message["params"]["uri"] == uri;
    }
    return count;
  }
  json Answer(int id) const {
    for (const json& message : Messages) {
      if (message.contains("id") && message["id"] == id && !message.contains("method"))
        return message;
    }
    return nullptr;
  }
};

// The frames the server wrote; one that does not parse fails the test.
std::vector<json> Frames(const std::string& out) {
  std::vector<json> messages;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t header_end = out.find("\r\n\r\n", at);
    EXPECT_NE(header_end, std::string::npos) << out.substr(at);
    if (header_end == std::string::npos) break;
    const std::size_t length = std::stoul(out.substr(at + 16, header_end - at - 16));
    EXPECT_EQ(out.substr(at, 16), "Content-Length: ");
    messages.push_back(json::parse(out.substr(header_end + 4, length)));
    at = header_end + 4 + length;
  }
  return messages;
}

Session Serve(const ScratchDir& dir, const std::string& input) {
  RunOptions options = Input(input);
  options.Environment["DICPATH"] = QUORVANE_TEST_DICTIONARY_DIR;
  Session session;
  session.Run = RunQuorvane(dir.path(), {"--lsp"}, options);
  session.Messages = Frames(session.Run.Out);
  return session;
}

json Range(int line, int start, int end) {
  return {{"start", {{"line", line}, {"character", start}}},
          {"end", {{"line", line}, {"character", end}}}};
}

// A word after é (two bytes, one UTF-16 unit) and after U+1F600 (four
// bytes, two units), in either encoding; the server says which it took.
TEST(Lsp, PositionsInEitherEncoding) {
  struct Case {
    std::string Text;
    bool Utf8;
    json Expected;
  };
  const Case cases[] = {
      {"PRINT \"caf\xC3\xA9 wrold\"\r\n", false, Range(0, 12, 17)},
      {"PRINT \"caf\xC3\xA9 wrold\"\r\n", true, Range(0, 13, 18)},
      {"PRINT \"\xF0\x9F\x98\x80 wrold\"\n", false, Range(0, 10, 15)},
      {"PRINT \"\xF0\x9F\x98\x80 wrold\"\n", true, Range(0, 12, 17)},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string uri = UriOf(dir, "P.BAS");
    const Session session =
        Serve(dir, Frame(Initialize(dir, c.Utf8)) + Frame(Open(uri, c.Text)) + kEnd);
    EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
    EXPECT_EQ(session.Answer(1)["result"]["capabilities"]["positionEncoding"],
              c.Utf8 ? "utf-8" : "utf-16");
    const json diagnostics = session.Diagnostics(uri);
    ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
    EXPECT_EQ(diagnostics[0]["range"], c.Expected) << c.Text;
    EXPECT_EQ(diagnostics[0]["severity"], 3);
    EXPECT_EQ(diagnostics[0]["source"], "quorvane");
    EXPECT_EQ(diagnostics[0]["message"], "Unknown word: wrold (world, worlds)");
    EXPECT_EQ(diagnostics[0]["data"]["suggestions"], json::array({"world", "worlds"}));
  }
}

// Each document's suggestions come first with the words its program uses,
// as --check --suggest ranks them, whatever another document uses.
TEST(Lsp, SuggestsEachProgramsOwnWordsFirst) {
  ScratchDir dir;
  const std::string plain = UriOf(dir, "A.BAS");
  const std::string own = UriOf(dir, "B.BAS");
  const Session session = Serve(dir, Frame(Initialize(dir, false)) +
                                         Frame(Open(own, "PRINT \"texs\"\r\ntext = 1\r\n")) +
                                         Frame(Open(plain, "PRINT \"texs\"\r\n")) + kEnd);
  EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
  for (const auto& [uri, first] : {std::pair{plain, "texts"}, std::pair{own, "text"}}) {
    const json diagnostics = session.Diagnostics(uri);
    ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
    EXPECT_EQ(diagnostics[0]["data"]["suggestions"][0], first) << uri;
  }
}

// Changes of ranges across lines, one after the other in one message, in
// UTF-16 units; then the whole text, several times in one read: the last
// text is checked, once.
TEST(Lsp, IncrementalAndFullChanges) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "P.BAS");
  const json range_changes = {
      {{"range",
        {{"start", {{"line", 0}, {"character", 12}}}, {"end", {{"line", 1}, {"character", 11}}}}},
       {"text", " wrold"}},
      {{"range",
        {{"start", {{"line", 0}, {"character", 25}}}, {"end", {{"line", 0}, {"character", 25}}}}},
       {"text", "\nPRINT \"\xC3\xA9 helo\""}},
  };
  const std::string opened = "PRINT \"hello there\"\nPRINT \"good world\"\n";
  Session session = Serve(dir, Frame(Initialize(dir, false)) + Frame(Open(uri, opened)) +
                                   Frame(Notice("textDocument/didChange",
                                                {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                                 {"contentChanges", range_changes}})) +
                                   kEnd);
  EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
  json diagnostics = session.Diagnostics(uri);
  ASSERT_EQ(diagnostics.size(), 2u) << diagnostics;
  EXPECT_EQ(diagnostics[0]["range"], Range(0, 13, 18));
  EXPECT_EQ(diagnostics[1]["range"], Range(1, 9, 13));
  EXPECT_EQ(session.Published(uri), 1);

  std::string changes;
  for (int version = 2; version <= 4; ++version) {
    const std::string text = version < 4 ? "PRINT \"wrold\"\n" : "PRINT \"hello\"\nPRINT \"zzx\"\n";
    changes += Frame(
        Notice("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                          {"contentChanges", {{{"text", text}}}}}));
  }
  session = Serve(dir, Frame(Initialize(dir, false)) + Frame(Open(uri, opened)) + changes + kEnd);
  diagnostics = session.Diagnostics(uri);
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
  EXPECT_EQ(diagnostics[0]["range"], Range(1, 7, 10));
  EXPECT_EQ(session.Published(uri), 1);
}

// A document of 2 MB, its one typo on its last line.
TEST(Lsp, ALargeDocument) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "BIG.BAS");
  std::string text;
  int lines = 0;
  for (; text.size() < (2u << 20); ++lines) text += "PRINT \"hello world\"\r\n";
  text += "PRINT \"wrold\"\r\n";
  const Session session = Serve(dir, Frame(Initialize(dir, false)) + Frame(Open(uri, text)) + kEnd);
  EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
  const json diagnostics = session.Diagnostics(uri);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0]["range"], Range(lines, 7, 12));
}

// More findings than the check hands on at a time (4,096) are all shown.
TEST(Lsp, ADocumentOfManyFindings) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "MANY.BAS");
  std::string text;
  for (int line = 0; line < 5000; ++line) text += "PRINT \"wrold\"\r\n";
  const Session session = Serve(dir, Frame(Initialize(dir, false)) + Frame(Open(uri, text)) + kEnd);
  EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
  const json diagnostics = session.Diagnostics(uri);
  ASSERT_EQ(diagnostics.size(), 5000u);
  EXPECT_EQ(diagnostics[4999]["range"], Range(4999, 7, 12));
}

// Closing publishes an empty list; a request about a closed document has
// no actions.
TEST(Lsp, ClosingEmptiesTheList) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "P.BAS");
  const json close = Notice("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
  const json actions = Ask(5, "textDocument/codeAction",
                           {{"textDocument", {{"uri", uri}}},
                            {"range", Range(0, 8, 8)},
                            {"context", {{"diagnostics", json::array()}}}});
  const std::string open = Frame(Initialize(dir, false)) + Frame(Open(uri, "PRINT \"wrold\"\n"));
  const Session session =
      Serve(dir, open +
                     Frame(Ask(4, "textDocument/codeAction",
                               {{"textDocument", {{"uri", uri}}},
                                {"range", Range(0, 8, 8)},
                                {"context", {{"diagnostics", json::array()}}}})) +
                     Frame(close) + Frame(actions) + kEnd);
  EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
  EXPECT_EQ(session.Published(uri), 2);
  EXPECT_EQ(session.Diagnostics(uri), json::array());
  EXPECT_FALSE(session.Answer(4)["result"].empty());
  EXPECT_EQ(session.Answer(5)["result"], json::array());
}

// Messages the server cannot use get their error, and it goes on.
TEST(Lsp, BadMessagesGetTheirErrors) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "P.BAS");
  struct Case {
    std::string Bytes;
    int Id;  // of the answer; 0: one with a null id
    int Code;
  };
  const Case cases[] = {
      {Frame(std::string("{\"jsonrpc\":\"2.0\",\"id\":2,")), 0, -32700},
      {Frame(std::string("[1,2]")), 0, -32600},
      {Frame(std::string("{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"x\xFF\"}")), 0, -32700},
      {Frame(Ask(4, "textDocument/hover", json::object())), 4, -32601},
      {Frame(Ask(5, "textDocument/codeAction", {{"textDocument", {{"uri", uri}}}})), 5, -32602},
      {Frame(Ask(6, "workspace/executeCommand",
                 {{"command", "quorvane.addWord"}, {"arguments", {1, 2}}})),
       6, -32602},
      {Frame(Ask(6, "workspace/executeCommand",
                 {{"command", "quorvane.addWord"}, {"arguments", {uri, "wr\x1bold"}}})),
       6, -32602},
      {Frame(Ask(7, "textDocument/codeAction", {{"textDocument", 3}})), 7, -32602},
  };
  for (const Case& c : cases) {
    // Before initialize too, a request has its answer.
    const Session early =
        Serve(dir, Frame(Ask(8, "textDocument/codeAction", json::object())) + kEnd);
    EXPECT_EQ(early.Answer(8)["error"]["code"], -32002);
    const Session session = Serve(dir, Frame(Initialize(dir, false)) + c.Bytes +
                                           Frame(Notice("no/such/notification", {})) +
                                           Frame(Open(uri, "PRINT \"wrold\"\n")) + kEnd);
    EXPECT_EQ(session.Run.Status, 0) << c.Bytes;
    const json answer = session.Answer(c.Id == 0 ? -1 : c.Id);
    json error;
    for (const json& message : session.Messages) {
      if (message.contains("error") &&
          (c.Id == 0 ? message["id"].is_null() : message["id"] == c.Id))
        error = message["error"];
    }
    EXPECT_EQ(error.value("code", 0), c.Code) << c.Bytes;
    EXPECT_EQ(session.Diagnostics(uri).size(), 1u) << c.Bytes;  // it went on
    EXPECT_EQ(session.Answer(99)["result"], nullptr);
  }
}

// A request cancelled before it is answered gets -32800.
TEST(Lsp, ACancelledRequest) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "P.BAS");
  const Session session =
      Serve(dir, Frame(Initialize(dir, false)) + Frame(Open(uri, "PRINT \"wrold\"\n")) +
                     Frame(Ask(5, "textDocument/codeAction",
                               {{"textDocument", {{"uri", uri}}},
                                {"range", Range(0, 8, 8)},
                                {"context", {{"diagnostics", json::array()}}}})) +
                     Frame(Notice("$/cancelRequest", {{"id", 5}})) + kEnd);
  EXPECT_EQ(session.Answer(5)["error"]["code"], -32800);
  EXPECT_EQ(session.Run.Status, 0);
}

// How a session ends: with shutdown and exit 0, else 1 and a word on
// standard error when the stream is at fault.
TEST(Lsp, TheWaysASessionEnds) {
  struct Case {
    std::string After;  // the bytes after initialize
    int Status;
    std::string Err;
  };
  const Case cases[] = {
      {kEnd, 0, ""},
      {Frame(Notice("exit", nullptr)), 1, ""},
      {"", 1, "quorvane: the messages end without exit\n"},
      {"Content-Type: x\r\n\r\n{}", 1, "quorvane: a message header has no Content-Length\n"},
      {"Content-Length: 67108865\r\n\r\n{}", 1, "quorvane: a message is longer than 64 MiB\n"},
      {"Content-Length: 50\r\n\r\n{\"jsonrpc\"", 1,
       "quorvane: the messages end in the middle of one\n"},
      // After shutdown, requests are refused, and exit is 0.
      {Frame(Ask(2, "shutdown", nullptr)) +
           Frame(Ask(3, "textDocument/codeAction", json::object())) +
           Frame(Notice("exit", nullptr)),
       0, ""},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const Session session = Serve(dir, Frame(Initialize(dir, false)) + c.After);
    EXPECT_EQ(session.Run.Status, c.Status) << c.After;
    EXPECT_EQ(session.Run.Err, c.Err) << c.After;
    EXPECT_FALSE(session.Answer(1).is_null());
  }
}

// The command adds the word to the project's word file, and the
// diagnostic goes; nothing else is written.
TEST(Lsp, AddingAWordWritesTheWordFile) {
  ScratchDir dir;
  mkdir((dir / "src").c_str(), 0755);
  const std::string uri = UriOf(dir, "src/P.BAS");
  const json command = Ask(5, "workspace/executeCommand",
                           {{"command", "quorvane.addWord"}, {"arguments", {uri, "wrold"}}});
  const Session session =
      Serve(dir, Frame(Initialize(dir, false)) + Frame(Open(uri, "PRINT \"wrold\"\n")) +
                     Frame(Ask(4, "textDocument/codeAction",
                               {{"textDocument", {{"uri", uri}}},
                                {"range", Range(0, 8, 8)},
                                {"context", {{"diagnostics", json::array()}}}})) +
                     Frame(command) + kEnd);
  EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
  const json actions = session.Answer(4)["result"];
  ASSERT_EQ(actions.size(), 4u) << actions;
  EXPECT_EQ(actions[0]["title"], "Change to world");
  EXPECT_EQ(actions[0]["isPreferred"], true);
  EXPECT_EQ(actions[1]["title"], "Change to worlds");
  EXPECT_EQ(actions[1]["isPreferred"], false);
  EXPECT_EQ(actions[2]["command"]["command"], "quorvane.addWord");
  EXPECT_EQ(actions[3]["edit"]["changes"][uri][0]["newText"], "' quorvane: ignore wrold\n");
  EXPECT_EQ(dir.Read("src/.quorvane-words"), "wrold\n");
  EXPECT_EQ(session.Diagnostics(uri), json::array());
  EXPECT_EQ(session.Published(uri), 2);
}

// What the editor shows its user (messages, errors, diagnostics) writes a
// control character of a name or of the editor's own input \ooo, and
// quotes names and input as the messages on standard error do.
TEST(Lsp, WhatTheEditorShowsIsEscaped) {
  ScratchDir dir;
  json initialize = Initialize(dir, false);
  initialize["params"]["initializationOptions"]["quorvane"]["x\x1b[2J"] = true;
  // A word file that is a folder cannot take the word.
  const std::string folder = "no\x1b[2Jthere";
  mkdir((dir / folder).c_str(), 0755);
  mkdir((dir / (folder + "/.quorvane-words")).c_str(), 0755);
  const Session session =
      Serve(dir, Frame(initialize) + Frame(Ask(4, "x\x1b]0;t\x07", json::object())) +
                     Frame(Ask(5, "workspace/executeCommand",
                               {{"command", "quorvane.addWord"},
                                {"arguments", {UriOf(dir, folder + "/P.BAS"), "wr old"}}})) +
                     kEnd);
  std::vector<std::string> shown;
  for (const json& message : session.Messages) {
    if (message.value("method", "") == "window/showMessage")
      shown.push_back(message["params"]["message"]);
  }
  ASSERT_EQ(shown.size(), 2u) << session.Run.Out;
  EXPECT_EQ(shown[0], "quorvane: the editor's settings not used: 'x'$'\\033''[2J'");
  const std::string file = "'" + dir.path() + "/no'$'\\033''[2Jthere/.quorvane-words'";
  EXPECT_EQ(shown[1].rfind("quorvane: cannot add 'wr old' to " + file + ": ", 0), 0u) << shown[1];
  EXPECT_EQ(session.Answer(4)["error"]["message"], "unknown method 'x'$'\\033'']0;t'$'\\007'");
  // The command that failed is answered as a failure too.
  EXPECT_EQ(session.Answer(5)["error"]["code"], -32803);
  EXPECT_EQ(session.Answer(5)["error"]["message"], shown[1].substr(10)) << session.Answer(5);
  EXPECT_EQ(session.Run.Out.find('\x1b'), std::string::npos);
}

// A buffer never saved has no folder of its own: the workspace's words
// hold for it.
TEST(Lsp, AnUnsavedBufferTakesTheWorkspacesWords) {
  ScratchDir dir;
  dir.Write(".quorvane-words", "wrold\n");
  const std::string uri = "untitled:Untitled-1";
  const Session session =
      Serve(dir, Frame(Initialize(dir, false)) + Frame(Open(uri, "PRINT \"wrold zzx\"\n")) + kEnd);
  const json diagnostics = session.Diagnostics(uri);
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
  EXPECT_EQ(diagnostics[0]["data"]["word"], "zzx");
}

// A program of numbered lines has no room for a directive on top (which
// suggestions the fix refuses is told in document_check_test.cc).
TEST(Lsp, ActionsOfferedOnlyWhereTheyHold) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "P.BAS");
  const Session session =
      Serve(dir, Frame(Initialize(dir, false)) + Frame(Open(uri, "10 PRINT \"wrold\"\r\n")) +
                     Frame(Ask(4, "textDocument/codeAction",
                               {{"textDocument", {{"uri", uri}}},
                                {"range", Range(0, 11, 12)},
                                {"context", {{"diagnostics", json::array()}}}})) +
                     kEnd);
  const json actions = session.Answer(4)["result"];
  ASSERT_EQ(actions.size(), 3u) << actions;
  EXPECT_EQ(actions[0]["title"], "Change to world");
  EXPECT_EQ(actions[1]["title"], "Change to worlds");
  EXPECT_EQ(actions[2]["title"], "Add wrold to the project's words");
}

// A replacement is offered only where the file can hold it, as the fix
// decides: a file kept in a code page (bytes that are not UTF-8) keeps it
// whatever the editor shows, an ASCII one takes the code page's
// characters, as the fix writes into it, and one in UTF-8 any.
TEST(Lsp, ReplacementsTheFilesCodePageHolds) {
  const struct {
    const char* What;
    const char* Saved;  // the file as saved, or none
    const char* Text;   // as the editor holds it
    const char* Encoding;
    bool Offered;
  } cases[] = {
      {"ASCII in CP437", nullptr, "PRINT \"cafe\"\n", nullptr, true},
      {"ASCII in CP866", nullptr, "PRINT \"cafe\"\n", "CP866", false},
      {"UTF-8 typed in the editor", nullptr, "PRINT \"cafe \u00b0\"\n", "CP866", true},
      {"UTF-8 saved", "PRINT \"cafe \u00b0\"\n", "PRINT \"cafe \u00b0\"\n", "CP866", true},
      {"a code page saved, shown in UTF-8", "PRINT \"cafe \xB0\"\n", "PRINT \"cafe \u00b0\"\n",
       "CP866", false},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    if (c.Saved != nullptr) dir.Write("P.BAS", c.Saved);
    const std::string uri = UriOf(dir, "P.BAS");
    json initialize = Initialize(dir, false);
    if (c.Encoding != nullptr)
      initialize["params"]["initializationOptions"]["quorvane"]["encoding"] = c.Encoding;
    const Session session =
        Serve(dir, Frame(initialize) + Frame(Open(uri, c.Text)) +
                       Frame(Ask(4, "textDocument/codeAction",
                                 {{"textDocument", {{"uri", uri}}},
                                  {"range", Range(0, 7, 11)},
                                  {"context", {{"diagnostics", json::array()}}}})) +
                       kEnd);
    const json actions = session.Answer(4)["result"];
    ASSERT_FALSE(actions.empty()) << c.What << ": " << session.Run.Err;
    EXPECT_EQ(actions[0]["title"] == "Change to caf\u00e9", c.Offered) << c.What << ": " << actions;
  }
}

// Settings the check cannot be made with leave no check to ask: a code
// action then offers nothing, and the server goes on.
TEST(Lsp, NoActionsWithoutACheck) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "P.BAS");
  json initialize = Initialize(dir, false);
  initialize["params"]["initializationOptions"]["quorvane"]["lang"] = "xx_XX";
  const Session session =
      Serve(dir, Frame(initialize) + Frame(Open(uri, "10 PRINT \"wrold\"\r\n")) +
                     Frame(Ask(4, "textDocument/codeAction",
                               {{"textDocument", {{"uri", uri}}},
                                {"range", Range(0, 11, 12)},
                                {"context", {{"diagnostics", json::array()}}}})) +
                     kEnd);
  EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
  EXPECT_EQ(session.Answer(4)["result"], json::array());
}

// A word hyphenated across two literals is shown at its first part, with no
// replacement: only the other actions.
TEST(Lsp, AJoinedWordIsOfferedNoReplacement) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "P.BAS");
  const Session session =
      Serve(dir, Frame(Initialize(dir, false)) +
                     Frame(Open(uri, "PRINT \"hello wr-\"\r\nPRINT \"old\"\r\n")) +
                     Frame(Ask(4, "textDocument/codeAction",
                               {{"textDocument", {{"uri", uri}}},
                                {"range", Range(0, 13, 13)},
                                {"context", {{"diagnostics", json::array()}}}})) +
                     kEnd);
  const json diagnostics = session.Diagnostics(uri);
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
  EXPECT_EQ(diagnostics[0]["range"], Range(0, 13, 15));
  EXPECT_EQ(diagnostics[0]["message"], "Unknown word: wrold");
  const json actions = session.Answer(4)["result"];
  ASSERT_FALSE(actions.empty());
  for (const json& action : actions)
    EXPECT_FALSE(action["title"].get<std::string>().starts_with("Change to")) << action;
}

// The settings: the editor's (initializationOptions, a changed
// configuration, the answer to workspace/configuration) over those of
// .quorvane.toml; a problem of either shown to the user, the rest in force.
TEST(Lsp, SettingsFromTheEditorAndTheFiles) {
  const std::string text = "PRINT \"wrold\" ' zzx\n";
  struct Case {
    std::string Toml;                // .quorvane.toml of the folder, if any
    json Settings;                   // the editor's, at initialize
    std::string Later;               // messages after the document is open
    std::vector<std::string> Words;  // the diagnostics' words
    int Severity;
    std::string Shown;  // a part of the message shown, if any
  };
  const json change_config = Notice("workspace/didChangeConfiguration",
                                    {{"settings", {{"quorvane", {{"comments", false}}}}}});
  const Case cases[] = {
      {"", json::object(), "", {"wrold", "zzx"}, 3, ""},
      {"comments = false\n", json::object(), "", {"wrold"}, 3, ""},
      {"comments = false\nseverity = \"warning\"\n",
       {{"comments", true}},
       "",
       {"wrold", "zzx"},
       2,
       ""},
      {"", {{"severity", "error"}, {"colour", 1}}, "", {"wrold", "zzx"}, 1, "colour"},
      {"comments = [\n", json::object(), "", {}, 3, ".quorvane.toml"},
      {"", json::object(), Frame(change_config), {"wrold"}, 3, ""},
      {"wrong-key = 1\n", json::object(), "", {"wrold", "zzx"}, 3, "wrong-key"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    if (!c.Toml.empty()) dir.Write(".quorvane.toml", c.Toml);
    const std::string uri = UriOf(dir, "P.BAS");
    json initialize = Initialize(dir, false);
    for (const auto& [key, value] : c.Settings.items())
      initialize["params"]["initializationOptions"]["quorvane"][key] = value;
    const Session session = Serve(dir, Frame(initialize) + Frame(Open(uri, text)) + c.Later + kEnd);
    EXPECT_EQ(session.Run.Status, 0) << session.Run.Err;
    std::vector<std::string> words;
    for (const json& diagnostic : session.Diagnostics(uri)) {
      words.push_back(diagnostic["data"]["word"]);
      EXPECT_EQ(diagnostic["severity"], c.Severity) << c.Toml;
    }
    EXPECT_EQ(words, c.Words) << c.Toml << c.Settings;
    std::string shown;
    for (const json& message : session.Messages) {
      if (message.value("method", "") == "window/showMessage")
        shown += message["params"]["message"].get<std::string>() + "\n";
    }
    if (c.Shown.empty()) {
      EXPECT_EQ(shown, "") << c.Toml;
    } else {
      EXPECT_NE(shown.find(c.Shown), std::string::npos) << shown;
    }
  }
}

// A client that answers workspace/configuration is asked, once
// initialized and at each change of its configuration.
TEST(Lsp, TheSettingsAskedOfTheClient) {
  ScratchDir dir;
  const std::string uri = UriOf(dir, "P.BAS");
  json initialize = Initialize(dir, false);
  initialize["params"]["capabilities"]["workspace"]["configuration"] = true;
  const json answer = {{"jsonrpc", "2.0"}, {"id", 1}, {"result", {{{"comments", false}}}}};
  const Session session =
      Serve(dir, Frame(initialize) + Frame(Notice("initialized", json::object())) +
                     Frame(Open(uri, "PRINT \"wrold\" ' zzx\n")) + Frame(answer) + kEnd);
  ASSERT_GE(session.Messages.size(), 2u);
  EXPECT_EQ(session.Messages[1]["method"], "workspace/configuration");
  EXPECT_EQ(session.Messages[1]["params"]["items"][0]["section"], "quorvane");
  const json diagnostics = session.Diagnostics(uri);
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
  EXPECT_EQ(diagnostics[0]["data"]["word"], "wrold");
}

// The editor gives the documents: a name or another mode is a usage error.
TEST(Lsp, TakesNoSourceAndNoOtherMode) {
  ScratchDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--lsp", "P.BAS"}, {"--lsp", "--check", "P.BAS"}}) {
    const RunResult run = RunQuorvane(dir.path(), args, Input(""));
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(
        run.Err,
        "quorvane: option '--lsp' takes no source and no other mode\nTry 'quorvane --help'.\n");
  }
}

// A words file or a settings file changed by hand is read again at the
// next check, here the one didChangeWatchedFiles asks for: the session
// goes on over a FIFO while the test changes the files.
TEST(Lsp, ChangedWordFilesAreReadAgain) {
  ScratchDir dir;
  const ScratchDir io;
  ASSERT_EQ(mkfifo((io / "in").c_str(), 0600), 0);
  RunOptions options = InputFrom(io / "in");
  options.StdoutPath = io / "out";
  options.Environment["DICPATH"] = QUORVANE_TEST_DICTIONARY_DIR;
  StartedRun run(QUORVANE_BINARY, dir.path(), {"--lsp"}, options);
  const int feed = open((io / "in").c_str(), O_WRONLY);
  ASSERT_GE(feed, 0);
  const std::string uri = UriOf(dir, "P.BAS");
  // The words of the diagnostics last published once they are expected,
  // or after 20 s, whatever they are then.
  const auto published = [&](const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (int tries = 0; tries < 20000; ++tries) {
      found.clear();
      json last;
      for (const json& message : Frames(ReadFile(io / "out"))) {
        if (message.value("method", "") == "textDocument/publishDiagnostics")
          last = message["params"]["diagnostics"];
      }
      for (const json& diagnostic : last) found.push_back(diagnostic["data"]["word"]);
      if (found == expected) break;
      usleep(1000);
    }
    return found;
  };
  const json watched =
      Notice("workspace/didChangeWatchedFiles",
             {{"changes", {{{"uri", UriOf(dir, ".quorvane-words")}, {"type", 1}}}}});
  ASSERT_TRUE(
      WriteAllOf(feed, Frame(Initialize(dir, false)) + Frame(Open(uri, "PRINT \"wrold zzx\"\n"))));
  EXPECT_EQ(published({"wrold", "zzx"}), (std::vector<std::string>{"wrold", "zzx"}));
  dir.Write(".quorvane-words", "wrold\n");
  ASSERT_TRUE(WriteAllOf(feed, Frame(watched)));
  EXPECT_EQ(published({"zzx"}), std::vector<std::string>{"zzx"});
  dir.Write("more.txt", "zzx\n");
  dir.Write(".quorvane.toml", "words = [\"more.txt\"]\n");
  ASSERT_TRUE(WriteAllOf(feed, Frame(watched)));
  EXPECT_EQ(published({}), std::vector<std::string>{});
  dir.Write("more.txt", "other\n");
  ASSERT_TRUE(WriteAllOf(feed, Frame(watched)));
  EXPECT_EQ(published({"zzx"}), std::vector<std::string>{"zzx"});
  ASSERT_TRUE(WriteAllOf(feed, kEnd));
  close(feed);
  const RunResult result = run.Wait();
  EXPECT_EQ(result.Status, 0) << result.Err;
}

// The server ends when the editor's process is gone, though its input
// stays open.
TEST(Lsp, EndsWhenTheEditorIsGone) {
  ScratchDir dir;
  const pid_t editor = fork();
  if (editor == 0) {
    pause();
    _exit(0);
  }
  ASSERT_EQ(mkfifo((dir / "in").c_str(), 0600), 0);
  RunOptions options = InputFrom(dir / "in");
  options.Environment["DICPATH"] = QUORVANE_TEST_DICTIONARY_DIR;
  StartedRun run(QUORVANE_BINARY, dir.path(), {"--lsp"}, options);
  const int feed = open((dir / "in").c_str(), O_WRONLY);
  ASSERT_GE(feed, 0);
  json initialize = Initialize(dir, false);
  initialize["params"]["processId"] = editor;
  ASSERT_TRUE(WriteAllOf(feed, Frame(initialize)));
  kill(editor, SIGKILL);
  waitpid(editor, nullptr, 0);
  const RunResult result = run.Wait();
  close(feed);
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Err, "quorvane: the editor's process is gone\n");
  EXPECT_EQ(Frames(result.Out).size(), 1u);
}

// Neovim, headless, as the client: a typo in a literal and one in a
// comment are two diagnostics at their ranges; the first code action
// corrects the word in the buffer, and the command adds the word to the
// project's words, after which its diagnostic goes.
std::vector<std::string> RunNeovim(const ScratchDir& dir, const std::string& step) {
  const ScratchDir home;  // Neovim's own files, kept out of the folder checked
  RunOptions options;
  options.Environment = {{"DICPATH", QUORVANE_TEST_DICTIONARY_DIR},
                         {"HOME", home.path()},
                         {"XDG_CONFIG_HOME", home.path()},
                         {"XDG_DATA_HOME", home.path()},
                         {"XDG_STATE_HOME", home.path()},
                         {"XDG_CACHE_HOME", home.path()},
                         {"QUORVANE_BINARY", QUORVANE_BINARY},
                         {"QUORVANE_FILE", dir / "src/GAME.BAS"},
                         {"QUORVANE_OUT", home / "out"},
                         {"QUORVANE_STEP", step}};
  const RunResult run =
      RunProgram("/usr/bin/nvim", dir.path(),
                 {"--headless", "--clean", "-n", "-c", "luafile " QUORVANE_NEOVIM_CLIENT}, options);
  EXPECT_EQ(run.Status, 0) << run.Err;
  std::vector<std::string> lines;
  const std::string out = home.Read("out");
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\n', at);
    lines.push_back(out.substr(at, end - at));
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return lines;
}

class NeovimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ReadFile("/usr/bin/nvim").empty()) GTEST_SKIP() << "Neovim is not installed";
    mkdir((dir_ / "src").c_str(), 0755);
    dir_.Write("src/GAME.BAS", "PRINT \"hello wrold\"\n' goodbye helo\n");
  }
  ScratchDir dir_;
};

TEST_F(NeovimTest, DiagnosticsAndTheFirstCodeAction) {
  EXPECT_EQ(RunNeovim(dir_, "fix"), (std::vector<std::string>{
                                        "0:13-0:18 quorvane Unknown word: wrold (world, worlds)",
                                        "1:10-1:14 quorvane Unknown word: helo (hello)",
                                        "actions: 4",
                                        "PRINT \"hello world\"",
                                        "left: Unknown word: helo (hello)",
                                    }));
  // The buffer was changed, not the file.
  EXPECT_EQ(dir_.Read("src/GAME.BAS"), "PRINT \"hello wrold\"\n' goodbye helo\n");
}

TEST_F(NeovimTest, AddingTheWordToTheProjectsWords) {
  EXPECT_EQ(RunNeovim(dir_, "add"), (std::vector<std::string>{
                                        "0:13-0:18 quorvane Unknown word: wrold (world, worlds)",
                                        "1:10-1:14 quorvane Unknown word: helo (hello)",
                                        "actions: 4",
                                        "left: Unknown word: helo (hello)",
                                    }));
  EXPECT_EQ(dir_.Read("src/.quorvane-words"), "wrold\n");
}

// A file in a code page, which Neovim reads as Latin-1 and writes back
// so: a suggestion its code page cannot hold is not offered.
TEST_F(NeovimTest, NoReplacementTheFilesCodePageLacks) {
  dir_.Write("src/GAME.BAS", "PRINT \"cafe \xB0\"\n' goodbye helo\n");
  const std::vector<std::string> found = {
      "0:7-0:11 quorvane Unknown word: cafe (caf\u00e9)",
      "1:10-1:14 quorvane Unknown word: helo (hello)",
  };
  std::vector<std::string> chosen = found;  // CP437, chosen from its bytes
  chosen.insert(chosen.end(),
                {"actions: 3", "title: Change to caf\u00e9",
                 "title: Add cafe to the project's words", "title: Ignore cafe in this file"});
  EXPECT_EQ(RunNeovim(dir_, "titles"), chosen);
  dir_.Write("src/.quorvane.toml", "encoding = \"CP866\"\n");
  std::vector<std::string> cp866 = found;
  cp866.insert(cp866.end(), {"actions: 2", "title: Add cafe to the project's words",
                             "title: Ignore cafe in this file"});
  EXPECT_EQ(RunNeovim(dir_, "titles"), cp866);
}

}  // namespace
}  // namespace quorvane::testing
