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

// Whether a text read in pieces is UTF-8, a sequence being allowed to
// span two pieces, in the time of a search for its bytes beyond ASCII.
class Utf8Check {
 public:
  void Read(std::string_view bytes);
  // After the last piece: whether all of them were UTF-8, and whether they
  // held a byte beyond ASCII.
  bool Valid() const { return Valid_ && Needed_ == 0; }
  bool BeyondAscii() const { return Beyond_; }

 private:
  int Needed_ = 0;  // continuation bytes still to come
  unsigned char Least_ = 0x80;
  unsigned char Most_ = 0xBF;  // the next continuation byte's range
  bool Valid_ = true;
  bool Beyond_ = false;
};

}  // namespace quorvane

#endif  // QUORVANE_TEXT_UTF8_H_
