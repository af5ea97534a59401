// Places in a document as the Language Server Protocol gives them: a line
// (split at CR LF, LF or CR) and a character offset in it, counted in
// UTF-16 code units unless the client and the server agreed on UTF-8 bytes.
// The document itself is UTF-8; a byte that is no part of valid UTF-8
// counts as one unit in either encoding.
#ifndef QUORVANE_LSP_POSITIONS_H_
#define QUORVANE_LSP_POSITIONS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

enum class PositionEncoding { kUtf16, kUtf8 };

struct LspPosition {
  std::int64_t Line = 0;       // from 0
  std::int64_t Character = 0;  // from 0, in the encoding's units
};

// The byte offsets where each line of text starts, the first 0.
std::vector<std::size_t> LineStarts(std::string_view text);

// The position of the byte at offset (up to text.size()).
LspPosition PositionOf(std::string_view text, const std::vector<std::size_t>& starts,
                       std::size_t offset, PositionEncoding encoding);

// The byte offset of position. A line past the last is the text's end; a
// character past its line's end is the line's end (before its line end),
// and one inside a character is that character's start, as the protocol
// asks a server to take them.
std::size_t OffsetOf(std::string_view text, const std::vector<std::size_t>& starts,
                     LspPosition position, PositionEncoding encoding);

}  // namespace quorvane

#endif  // QUORVANE_LSP_POSITIONS_H_
