#include "lsp/message_reader.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Messages handed out whole however the bytes come, one at a time or two
// in one read, with other header fields and the name in any case.
TEST(MessageReader, WholeBodiesHoweverTheBytesCome) {
  const std::string stream =
      "Content-Length: 2\r\n\r\n{}"
      "content-type: application/vscode-jsonrpc; charset=utf-8\r\nCONTENT-LENGTH:  5 \r\n\r\n[1,2]";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, stream.size()}) {
    MessageReader reader;
    std::vector<Text> bodies;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      reader.Append(std::string_view(stream).substr(at, piece));
      Text body;
      while (reader.Next(body) == FrameStatus::kMessage) bodies.push_back(body);
    }
    EXPECT_EQ(bodies, (std::vector<Text>{"{}", "[1,2]"})) << piece;
    EXPECT_FALSE(reader.MidMessage());
  }
}

TEST(MessageReader, HeadersThatEndTheStream) {
  const std::pair<std::string, FrameStatus> cases[] = {
      {"Content-Type: x\r\n\r\n{}", FrameStatus::kNoLength},
      {"Content-Length: 1x\r\n\r\n{}", FrameStatus::kNoLength},
      {"Content-Length:\r\n\r\n", FrameStatus::kNoLength},
      {"Content-Length: 67108865\r\n\r\n", FrameStatus::kTooLong},
      {"Content-Length: 99999999999999999999999999\r\n\r\n", FrameStatus::kTooLong},
      {std::string(9000, 'x'), FrameStatus::kNoLength},
      {"Content-Length: 67108864\r\n\r\n", FrameStatus::kNeedMore},
      {"Content-Length: 5\r\n\r\n{}", FrameStatus::kNeedMore},
  };
  for (const auto& [bytes, status] : cases) {
    MessageReader reader;
    reader.Append(bytes);
    Text body;
    EXPECT_EQ(reader.Next(body), status) << bytes.substr(0, 40);
  }
}

}  // namespace
}  // namespace quorvane
