#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quorvane {

std::size_t Utf8Length(std::string_view bytes, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length;
  char32_t least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t code;
    const std::size_t length = Utf8Length(bytes, at, code);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

void AppendUtf8(char32_t code, Text& text) {
  const auto put = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6)), put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12)), put(0x80 | ((code >> 6) & 0x3F)), put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18)), put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F)), put(0x80 | (code & 0x3F));
  }
}

std::size_t CountUtf8Characters(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char byte) { return !IsUtf8Continuation(byte); }));
}

void Utf8Check::Read(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t at = 0;
  while (Valid_ && at < bytes.size()) {
    if (Needed_ == 0) {
      // ASCII, eight bytes at a time.
      for (std::uint64_t word = 0; at + 8 <= bytes.size(); at += 8) {
        std::memcpy(&word, bytes.data() + at, 8);
        if ((word & kHighBits) != 0) break;
      }
      while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
      if (at == bytes.size()) break;
      Beyond_ = true;
      const auto lead = static_cast<unsigned char>(bytes[at++]);
      Least_ = 0x80;
      Most_ = 0xBF;
      if (lead >= 0xC2 && lead <= 0xDF) {
        Needed_ = 1;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        Needed_ = 2;
        if (lead == 0xE0) Least_ = 0xA0;  // not overlong
        if (lead == 0xED) Most_ = 0x9F;   // no surrogate
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        Needed_ = 3;
        if (lead == 0xF0) Least_ = 0x90;  // not overlong
        if (lead == 0xF4) Most_ = 0x8F;   // nothing beyond U+10FFFF
      } else {
        Valid_ = false;
      }
      continue;
    }
    const auto next = static_cast<unsigned char>(bytes[at++]);
    Valid_ = next >= Least_ && next <= Most_;
    --Needed_;
    Least_ = 0x80;
    Most_ = 0xBF;
  }
}

}  // namespace quorvane
