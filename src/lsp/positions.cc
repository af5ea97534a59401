#include "lsp/positions.h"

#include <algorithm>

#include "text/utf8.h"

namespace quorvane {

namespace {

// The bytes and the units of the character at offset.
void CharacterAt(std::string_view text, std::size_t offset, PositionEncoding encoding,
                 std::size_t& bytes, std::int64_t& units) {
  char32_t code = 0;
  bytes = Utf8Length(text, offset, code);
  if (bytes == 0) {
    bytes = 1;
    units = 1;
    return;
  }
  units = encoding == PositionEncoding::kUtf8 ? static_cast<std::int64_t>(bytes)
                                              : (code >= 0x10000 ? 2 : 1);
}

// Where the line that starts at start ends, before its line end.
std::size_t LineEnd(std::string_view text, std::size_t start) {
  const std::size_t end = text.find_first_of("\r\n", start);
  return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

std::vector<std::size_t> LineStarts(std::string_view text) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    if (text[at] == '\r' || text[at] == '\n') starts.push_back(at + 1);
  }
  return starts;
}

LspPosition PositionOf(std::string_view text, const std::vector<std::size_t>& starts,
                       std::size_t offset, PositionEncoding encoding) {
  offset = std::min(offset, text.size());
  const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
  const auto line = static_cast<std::size_t>(after - starts.begin()) - 1;
  LspPosition position{static_cast<std::int64_t>(line), 0};
  for (std::size_t at = starts[line]; at < offset;) {
    std::size_t bytes;
    std::int64_t units;
    CharacterAt(text, at, encoding, bytes, units);
    position.Character += units;
    at += bytes;
  }
  return position;
}

std::size_t OffsetOf(std::string_view text, const std::vector<std::size_t>& starts,
                     LspPosition position, PositionEncoding encoding) {
  if (position.Line < 0) return 0;
  if (static_cast<std::size_t>(position.Line) >= starts.size()) return text.size();
  std::size_t at = starts[static_cast<std::size_t>(position.Line)];
  const std::size_t end = LineEnd(text, at);
  for (std::int64_t counted = 0; at < end;) {
    std::size_t bytes;
    std::int64_t units;
    CharacterAt(text, at, encoding, bytes, units);
    if (counted + units > position.Character) break;
    counted += units;
    at += bytes;
  }
  return at;
}

}  // namespace quorvane
