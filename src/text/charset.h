// Character sets through the C library's iconv: the letters of a text and
// its conversion between sets, for the spell check.
#ifndef QUORVANE_TEXT_CHARSET_H_
#define QUORVANE_TEXT_CHARSET_H_

#include <locale.h>

#include <string_view>

#include "text/text.h"

namespace quorvane {

// Converts bytes in the set named from into the set named to. Returns 0;
// EINVAL when the system knows no such set, or when the bytes end inside a
// character; EILSEQ when they are not a text in from, or a character has
// no equivalent in to.
int ConvertText(const Text& from, const Text& to, std::string_view bytes, Text& converted);

// Whether iconv knows the set by this name.
bool KnowsCharset(const Text& name);

// Which code points are letters, as the C library's UTF-8 locale says.
// Without that locale only the ASCII letters are.
struct LetterClass {
  locale_t Locale = static_cast<locale_t>(0);
  LetterClass();
  ~LetterClass();
  LetterClass(const LetterClass&) = delete;
  LetterClass& operator=(const LetterClass&) = delete;
};

// Whether code, at U+0080 or above, is a letter.
bool IsLetterBeyondAscii(const LetterClass& letters, char32_t code);

// The capital of a letter, as that locale says; any other code as it is.
char32_t UpperLetter(const LetterClass& letters, char32_t code);

// The small letter of a capital, as that locale says; any other code as it
// is.
char32_t LowerLetter(const LetterClass& letters, char32_t code);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_CHARSET_H_
