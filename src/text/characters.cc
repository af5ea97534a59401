#include "text/characters.h"

#include <cerrno>

#include "text/charset.h"
#include "text/utf8.h"

namespace quorvane {

CodePageError MakeCodePage(const Text& name, CodePage& page) {
  if (!KnowsCharset(name)) return CodePageError::kUnknown;
  for (unsigned byte = 0; byte < 256; ++byte) {
    Text utf8;
    const int error = ConvertText(name, "UTF-8", Text(1, static_cast<char>(byte)), utf8);
    // A byte that begins a longer character is the mark of a multibyte set.
    if (error == EINVAL) return CodePageError::kNotOneByte;
    char32_t code = kNoCharacter;
    if (error == 0 && !utf8.empty() && Utf8Length(utf8, 0, code) != utf8.size()) {
      code = kNoCharacter;
    }
    page.Codes[byte] = code;
  }
  return CodePageError::kNone;
}

bool DecodeText(std::string_view bytes, const CodePage& page, std::vector<Character>& chars) {
  const bool utf8 = IsUtf8(bytes);
  DecodeTextAs(bytes, page, utf8, chars);
  return utf8;
}

void DecodeTextAs(std::string_view bytes, const CodePage& page, bool utf8,
                  std::vector<Character>& chars) {
  chars.clear();
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t offset = at;
    const char32_t code = NextCharacter(bytes, page, utf8, at);
    chars.push_back({code, offset});
  }
  chars.push_back({0, bytes.size()});
}

char32_t NextCharacter(std::string_view bytes, const CodePage& page, bool utf8, std::size_t& at) {
  char32_t code = page.Codes[static_cast<unsigned char>(bytes[at])];
  const std::size_t length = utf8 ? Utf8Length(bytes, at, code) : 1;
  at += length == 0 ? 1 : length;
  return code;
}

}  // namespace quorvane
