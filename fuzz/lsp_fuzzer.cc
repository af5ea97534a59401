// Arbitrary bytes as the stream an editor writes to the language server,
// after an initialize of its own: the message reader frames them, in two
// reads split where the first byte says, and a server that opens no
// dictionary answers them (documents opened, changed by ranges, closed;
// code actions; bad JSON; requests of every kind). The reader must hand
// out bodies within the bytes, and every message the server writes must
// be one frame of valid JSON, an object of JSON-RPC 2.0. Any breach
// aborts; an exception that escapes is one too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "lsp/language_server.h"
#include "lsp/message_reader.h"

namespace quorvane {
namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "lsp_fuzzer: %s\n", what);
  std::abort();
}

// Every frame of out is whole and its body a JSON-RPC object.
void RequireFrames(const Text& out) {
  MessageReader reader;
  reader.Append(out);
  Text body;
  while (reader.Next(body) == FrameStatus::kMessage) {
    const Json message = Json::parse(body, nullptr, false);
    Require(message.is_object(), "a message written is not a JSON object");
    Require(message.value("jsonrpc", "") == "2.0", "a message written is not JSON-RPC 2.0");
  }
  Require(!reader.MidMessage(), "a message written is not whole");
}

void Serve(std::string_view input) {
  const char kInitialize[] =
      "{\"jsonrpc\":\"2.0\",\"id\":0,\"method\":\"initialize\",\"params\":{\"processId\":null,"
      "\"rootUri\":\"file:///"
      "nonexistent\",\"capabilities\":{\"general\":{\"positionEncodings\":[\"utf-8\"]}}}}";
  LanguageServer server(false);
  Text out;
  server.Handle(kInitialize, out);
  const std::size_t split =
      input.empty() ? 0 : static_cast<unsigned char>(input[0]) % (input.size() + 1);
  MessageReader reader;
  for (const std::string_view piece : {input.substr(0, split), input.substr(split)}) {
    reader.Append(piece);
    std::vector<Text> bodies;
    Text body;
    FrameStatus status;
    while ((status = reader.Next(body)) == FrameStatus::kMessage) {
      Require(body.size() <= input.size(), "a body longer than the input");
      bodies.push_back(body);
    }
    server.HandleBatch(bodies, out);
    if (server.Exited()) break;
    server.CheckChanged(out);
    if (status != FrameStatus::kNeedMore) break;
  }
  RequireFrames(out);
}

}  // namespace
}  // namespace quorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvane::Serve(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
