// UTF-8, the text of the findings and of the word lists: reading one
// sequence, testing a text, writing a character.
#ifndef QUORVANE_TEXT_UTF8_H_
#define QUORVANE_TEXT_UTF8_H_

#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace quorvane {

// The length of the UTF-8 sequence at bytes[at], with its character in
// code, or 0 when none starts there: no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
std::size_t Utf8Length(std::string_view bytes, std::size_t at, char32_t& code);

bool IsUtf8(std::string_view bytes);

void AppendUtf8(char32_t code, Text& text);

// Whether byte continues a UTF-8 sequence rather than starting one.
inline bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The characters of UTF-8 text: the bytes that start one.
std::size_t CountUtf8Characters(std::string_view utf8);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_UTF8_H_
