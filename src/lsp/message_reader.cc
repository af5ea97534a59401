#include "lsp/message_reader.h"

namespace quorvane {

namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The Content-Length of header, its lines without the empty one; false
// when it has none or it is no number. A number too large for a size is
// kMostMessageBytes + 1, too long anyway.
bool ContentLength(std::string_view header, std::size_t& length) {
  bool found = false;
  while (!header.empty()) {
    const std::size_t end = header.find("\r\n");
    const std::string_view line = header.substr(0, end);
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos ||
        !SameLetters(Trimmed(line.substr(0, colon)), "content-length")) {
      continue;
    }
    const std::string_view digits = Trimmed(line.substr(colon + 1));
    if (digits.empty()) return false;
    std::size_t value = 0;
    for (const char digit : digits) {
      if (digit < '0' || digit > '9') return false;
      value =
          value > kMostMessageBytes ? value : value * 10 + static_cast<std::size_t>(digit - '0');
    }
    length = value;
    found = true;
  }
  return found;
}

}  // namespace

FrameStatus MessageReader::Next(Text& body) {
  const std::string_view held = std::string_view(Buffer_).substr(Start_);
  const std::size_t header_end = held.find(kHeaderEnd);
  if (header_end == std::string_view::npos) {
    return held.size() > kMostHeaderBytes ? FrameStatus::kNoLength : FrameStatus::kNeedMore;
  }
  if (header_end > kMostHeaderBytes) return FrameStatus::kNoLength;
  std::size_t length = 0;
  if (!ContentLength(held.substr(0, header_end + 2), length)) return FrameStatus::kNoLength;
  if (length > kMostMessageBytes) return FrameStatus::kTooLong;
  const std::size_t body_start = header_end + kHeaderEnd.size();
  if (held.size() - body_start < length) return FrameStatus::kNeedMore;
  body.assign(held.substr(body_start, length));
  Start_ += body_start + length;
  // The bytes handed out are dropped once they are the larger part.
  if (Start_ > Buffer_.size() / 2) {
    Buffer_.erase(0, Start_);
    Start_ = 0;
  }
  return FrameStatus::kMessage;
}

const char* FrameFailureText(FrameStatus status) {
  switch (status) {
    case FrameStatus::kNoLength:
      return "a message header has no Content-Length";
    case FrameStatus::kTooLong:
      return "a message is longer than 64 MiB";
    case FrameStatus::kMessage:
    case FrameStatus::kNeedMore:
      break;
  }
  return "";
}

}  // namespace quorvane
