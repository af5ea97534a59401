#include "text/charset.h"

#include <iconv.h>
#include <wctype.h>

#include <cerrno>

namespace quorvane {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Converts all of the input (or, without input, the closing sequence),
// a chunk of output at a time.
int Pump(iconv_t converter, char** in, std::size_t* in_left, Text& converted) {
  for (;;) {
    char chunk[256];
    char* out = chunk;
    std::size_t out_left = sizeof chunk;
    const std::size_t done = iconv(converter, in, in_left, &out, &out_left);
    const bool failed = done == static_cast<std::size_t>(-1);
    const int error = failed ? errno : 0;
    converted.append(chunk, static_cast<std::size_t>(out - chunk));
    if (error != E2BIG) return error;
  }
}

}  // namespace

int ConvertText(const Text& from, const Text& to, std::string_view bytes, Text& converted) {
  converted.clear();
  const iconv_t converter = iconv_open(to.c_str(), from.c_str());
  if (converter == kNoConverter) return EINVAL;
  char* in = const_cast<char*>(bytes.data());  // iconv only reads it
  std::size_t in_left = bytes.size();
  int error = Pump(converter, &in, &in_left, converted);
  // No input at last: a stateful set ends its shift sequence.
  if (error == 0) error = Pump(converter, nullptr, nullptr, converted);
  iconv_close(converter);
  return error;
}

bool KnowsCharset(const Text& name) {
  const iconv_t converter = iconv_open("UTF-8", name.c_str());
  if (converter == kNoConverter) return false;
  iconv_close(converter);
  return true;
}

LetterClass::LetterClass() {
  Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
}

LetterClass::~LetterClass() {
  if (Locale != static_cast<locale_t>(0)) freelocale(Locale);
}

bool IsLetterBeyondAscii(const LetterClass& letters, char32_t code) {
  return letters.Locale != static_cast<locale_t>(0) &&
         iswalpha_l(static_cast<wint_t>(code), letters.Locale) != 0;
}

char32_t UpperLetter(const LetterClass& letters, char32_t code) {
  if (code < 0x80) return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
  if (letters.Locale == static_cast<locale_t>(0)) return code;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(code), letters.Locale));
}

char32_t LowerLetter(const LetterClass& letters, char32_t code) {
  if (code < 0x80) return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
  if (letters.Locale == static_cast<locale_t>(0)) return code;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(code), letters.Locale));
}

}  // namespace quorvane
