// The frames of the Language Server Protocol's base protocol: a header of
// lines "Name: value" ended by CR LF, an empty line, then Content-Length
// bytes of JSON. The reader takes bytes as they come and hands out whole
// bodies; it reads no file itself, so that a fuzzer can drive it.
#ifndef QUORVANE_LSP_MESSAGE_READER_H_
#define QUORVANE_LSP_MESSAGE_READER_H_

#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace quorvane {

// A body longer than this ends the server: no editor sends one, and a
// length read wrong must not make it wait for gigabytes.
inline constexpr std::size_t kMostMessageBytes = std::size_t{64} << 20;

// A header longer than this is no header.
inline constexpr std::size_t kMostHeaderBytes = 8192;

enum class FrameStatus {
  kMessage,   // body holds the next message
  kNeedMore,  // the bytes so far hold no whole message
  kNoLength,  // a header without a Content-Length (or one that is no number), or over 8 KiB
  kTooLong,   // a Content-Length over kMostMessageBytes
};

class MessageReader {
 public:
  // Adds bytes read from the stream.
  void Append(std::string_view bytes) { Buffer_.append(bytes); }

  // The next message's body, when the bytes so far hold one. After any
  // status but kMessage and kNeedMore the stream cannot be read on.
  FrameStatus Next(Text& body);

  // Whether bytes of a message not yet whole are held: at the stream's
  // end, the stream was cut.
  bool MidMessage() const { return Start_ < Buffer_.size(); }

 private:
  Text Buffer_;
  std::size_t Start_ = 0;  // of the first byte not yet handed out
};

// Why a frame status ends the server, for its message.
const char* FrameFailureText(FrameStatus status);

}  // namespace quorvane

#endif  // QUORVANE_LSP_MESSAGE_READER_H_
