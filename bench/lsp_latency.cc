// The language server's answer to a keystroke: quorvane --lsp is started
// on pipes, opens a realistic BASIC document of 5,000 lines, and then,
// round after round, is sent a one-character change (a letter typed in a
// literal in the middle of the document, then taken out again); each
// round is timed from the didChange written to its publishDiagnostics
// read. A second series types words letter by letter there at a fast
// typist's pace, a letter every 150 ms, each letter making a word the
// server has not seen, whose suggestions Hunspell is asked for between the
// keystrokes. Prints the median, the range and the 90th percentile of each.
//
//   quorvane_lsp_latency BINARY [ROUNDS [DOCUMENT]]
//
// DOCUMENT, a BASIC file, stands in for the generated one (its first 5,000
// lines). The server finds its dictionaries as the check does (DICPATH).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "source_gen.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

int to_server = -1;
int from_server = -1;
std::string held;  // bytes read from the server, not yet a whole message

void Send(const json& message) {
  const std::string body = message.dump();
  const std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  for (std::size_t at = 0; at < frame.size();) {
    const ssize_t put = write(to_server, frame.data() + at, frame.size() - at);
    if (put <= 0) {
      std::perror("write");
      std::exit(1);
    }
    at += static_cast<std::size_t>(put);
  }
}

json Receive() {
  for (;;) {
    const std::size_t end = held.find("\r\n\r\n");
    if (end != std::string::npos) {
      const std::size_t length = std::stoul(held.substr(held.find(':') + 1, end));
      if (held.size() >= end + 4 + length) {
        json message = json::parse(held.substr(end + 4, length));
        held.erase(0, end + 4 + length);
        return message;
      }
    }
    char buffer[65536];
    const ssize_t got = read(from_server, buffer, sizeof buffer);
    if (got <= 0) {
      std::fprintf(stderr, "the server ended\n");
      std::exit(1);
    }
    held.append(buffer, static_cast<std::size_t>(got));
  }
}

// Reads what the server writes until it has written nothing for
// milliseconds: the suggestions of new words, which it makes while the
// editor sends nothing, are then made.
void AwaitQuiet(int milliseconds) {
  for (;;) {
    pollfd ready{from_server, POLLIN, 0};
    if (held.find("\r\n\r\n") == std::string::npos && poll(&ready, 1, milliseconds) == 0) return;
    Receive();
  }
}

// Reads until the diagnostics of version are published; returns how many.
std::size_t AwaitDiagnostics(int version) {
  for (;;) {
    const json message = Receive();
    if (message.value("method", "") == "textDocument/publishDiagnostics" &&
        message["params"].value("version", -1) == version) {
      return message["params"]["diagnostics"].size();
    }
  }
}

pid_t Start(const char* binary) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execl(binary, binary, "--lsp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  to_server = in[1];
  from_server = out[0];
  return pid;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: quorvane_lsp_latency BINARY [ROUNDS [DOCUMENT]]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 100;
  signal(SIGPIPE, SIG_IGN);
  // 5,000 lines of the realistic source, LF line ends as an editor keeps them.
  std::string source = quorvane::bench::MakeRealisticSource(std::size_t{1} << 20);
  if (argc > 3) {
    source.clear();
    FILE* file = std::fopen(argv[3], "rb");
    if (file == nullptr) {
      std::perror(argv[3]);
      return 2;
    }
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      source.append(buffer, got);
    std::fclose(file);
    // Its lines as an editor holds them: LF, and UTF-8 (a byte beyond
    // ASCII read as Latin-1).
    std::string utf8;
    for (const char byte : source) {
      const auto code = static_cast<unsigned char>(byte);
      if (code < 0x80) {
        if (byte != '\r') utf8 += byte;
      } else {
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    source.clear();
    for (std::size_t at = 0; at < utf8.size();) {
      const std::size_t end = std::min(utf8.find('\n', at), utf8.size());
      source += utf8.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
  }
  std::string text;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at + 2 <= source.size() && starts.size() < 5000;) {
    const std::size_t end = source.find("\r\n", at);
    starts.push_back(text.size());
    text += source.substr(at, end - at) + "\n";
    at = end + 2;
  }
  // The change: a letter typed after the first quote of a line in the middle.
  int line = static_cast<int>(starts.size() / 2);
  while (line + 1 < static_cast<int>(starts.size()) &&
         text.find('"', starts[line]) >= starts[line + 1])
    ++line;
  const std::size_t column = text.find('"', starts[line]) - starts[line] + 1;

  const pid_t server = Start(argv[1]);
  const std::string uri = "file:///nonexistent/BENCH.BAS";
  Send({{"jsonrpc", "2.0"},
        {"id", 1},
        {"method", "initialize"},
        {"params",
         {{"processId", getpid()},
          {"rootUri", "file:///nonexistent"},
          {"capabilities", json::object()}}}});
  Receive();
  Send({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", json::object()}});
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/didOpen"},
        {"params",
         {{"textDocument",
           {{"uri", uri}, {"languageId", "basic"}, {"version", 1}, {"text", text}}}}}});
  const Clock::time_point opened = Clock::now();
  const std::size_t findings = AwaitDiagnostics(1);
  const double first = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
  // The suggestions of its findings made: a code action over the whole
  // document asks for them all.
  Send({{"jsonrpc", "2.0"},
        {"id", 3},
        {"method", "textDocument/codeAction"},
        {"params",
         {{"textDocument", {{"uri", uri}}},
          {"range",
           {{"start", {{"line", 0}, {"character", 0}}},
            {"end", {{"line", starts.size()}, {"character", 0}}}}},
          {"context", {{"diagnostics", json::array()}}}}}});
  while (Receive().value("id", 0) != 3) {
  }
  AwaitQuiet(500);

  int version = 1;
  const auto change = [&](std::size_t at, std::size_t removed, const std::string& typed) {
    const json start = {{"line", line}, {"character", at}};
    const json end = {{"line", line}, {"character", at + removed}};
    const json edit = {{"range", {{"start", start}, {"end", end}}}, {"text", typed}};
    const Clock::time_point sent = Clock::now();
    Send(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didChange"},
         {"params",
          {{"textDocument", {{"uri", uri}, {"version", ++version}}}, {"contentChanges", {edit}}}}});
    AwaitDiagnostics(version);
    return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
  };
  // A letter typed and taken out again, the words known to the server.
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    times.push_back(round % 2 == 0 ? change(column, 0, "x") : change(column, 1, ""));
  }
  // Words typed letter by letter and a blank after each, each prefix new.
  const char* const kTyped[] = {"brwon",  "qiuck", "jmups",   "lazzy",  "dgos",
                                "wrold",  "tesst", "speling", "mesage", "recieve",
                                "untill", "wich",  "becuase", "freind", "goverment"};
  std::vector<double> fresh;
  std::size_t at = column;
  for (int round = 0; round < rounds; ++round) {
    const std::string word =
        kTyped[round % std::size(kTyped)] + std::string(round / std::size(kTyped), 'q');
    for (const char letter : word) {
      fresh.push_back(change(at++, 0, std::string(1, letter)));
      AwaitQuiet(150);
    }
    fresh.push_back(change(at++, 0, " "));
    AwaitQuiet(150);
    if (static_cast<int>(fresh.size()) >= rounds) break;
  }
  Send({{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}, {"params", nullptr}});
  Receive();
  Send({{"jsonrpc", "2.0"}, {"method", "exit"}, {"params", nullptr}});
  int status = 0;
  waitpid(server, &status, 0);

  std::printf(
      "document: %zu lines, %zu bytes, %zu findings; first check (with the dictionary's load) %.1f "
      "ms\n",
      starts.size(), text.size(), findings, first);
  const auto summary = [](const char* what, std::vector<double> series) {
    std::sort(series.begin(), series.end());
    std::printf("%s, %zu rounds: median %.2f ms, range %.2f-%.2f ms, p90 %.2f ms\n", what,
                series.size(), series[series.size() / 2], series.front(), series.back(),
                series[series.size() * 9 / 10]);
  };
  summary("a letter typed or taken out, to its diagnostics", times);
  summary("a new word typed letter by letter, a letter every 150 ms, to its diagnostics", fresh);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
