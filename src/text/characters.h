// The characters of a literal or comment. Bytes that are valid UTF-8 are
// read as UTF-8; other bytes are read in the DOS code page the sources were
// written in, one byte a character.
#ifndef QUORVANE_TEXT_CHARACTERS_H_
#define QUORVANE_TEXT_CHARACTERS_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"
#include "text/utf8.h"  // the text read as UTF-8 where it is

namespace quorvane {

inline constexpr char32_t kNoCharacter = 0xFFFD;  // a byte the code page leaves undefined

struct CodePage {
  std::array<char32_t, 256> Codes{};  // the character of each byte
};

enum class CodePageError { kNone, kUnknown, kNotOneByte };

// The code page by any name iconv knows (CP437, CP850, ...). A set whose
// characters take more than one byte is no code page.
CodePageError MakeCodePage(const Text& name, CodePage& page);

// A character and the offset of its first byte in the bytes it came from.
struct Character {
  char32_t Code;
  std::size_t Offset;
};

// Sets chars to the characters of bytes, and a last entry with the offset
// just past the end (its code is 0). True when the bytes were read as UTF-8.
bool DecodeText(std::string_view bytes, const CodePage& page, std::vector<Character>& chars);
// DecodeText for bytes known to be UTF-8 (utf8) or text in the code page,
// such as a piece of a longer text that was told so as a whole.
void DecodeTextAs(std::string_view bytes, const CodePage& page, bool utf8,
                  std::vector<Character>& chars);

// The character at bytes[at], read as DecodeTextAs reads it, and at moved
// past it: a long text is so read a character at a time, with no room
// taken for all of them.
char32_t NextCharacter(std::string_view bytes, const CodePage& page, bool utf8, std::size_t& at);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_CHARACTERS_H_
