#include "text/quoted_name.h"

#include <cstdint>

namespace quorvane {

namespace {

// The length of the control character that starts at, or 0 when none does.
std::size_t ControlAt(std::string_view bytes, std::size_t at) {
  const auto byte = static_cast<unsigned char>(bytes[at]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  const auto next = [&](std::size_t i) -> unsigned {
    return at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0u;
  };
  if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) return 2;  // C1
  if (byte == 0xD8 && next(1) == 0x9C) return 2;                     // U+061C
  if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0x8E || next(2) == 0x8F)) return 3;
  if (byte == 0xE2 && next(1) == 0x80 && next(2) >= 0xAA && next(2) <= 0xAE) return 3;
  if (byte == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9) return 3;
  return 0;
}

// A byte that leaves a name unquoted; a ~ or # does so but at its start,
// where the shell would read it otherwise (t.bas~ is plain, ~t is not).
bool IsPlainNameByte(unsigned char byte, bool first) {
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
    return true;
  if (!first && (byte == '~' || byte == '#')) return true;
  // A \ too, which separates folders in the names DOS users type.
  return byte >= 0x80 || Text("%+,-./:=@_^\\").find(static_cast<char>(byte)) != Text::npos;
}

void AppendOctal(unsigned char byte, Text& out) {
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::size_t ControlCharacterAt(std::string_view bytes, std::size_t at) {
  return at < bytes.size() ? ControlAt(bytes, at) : 0;
}

bool HoldsControlCharacter(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (ControlAt(bytes, at) != 0) return true;
  }
  return false;
}

Text QuotedName(std::string_view name) {
  bool plain = !name.empty();
  for (std::size_t at = 0; at < name.size() && plain; ++at) {
    plain =
        IsPlainNameByte(static_cast<unsigned char>(name[at]), at == 0) && ControlAt(name, at) == 0;
  }
  if (plain) return Text(name);
  Text out = "'";
  for (std::size_t at = 0; at < name.size();) {
    if (const std::size_t length = ControlAt(name, at)) {
      out += "'$'";
      for (std::size_t i = 0; i < length; ++i)
        AppendOctal(static_cast<unsigned char>(name[at + i]), out);
      out += "''";
      at += length;
      continue;
    }
    if (name[at] == '\'') {
      out += "'\\''";
    } else {
      out += name[at];
    }
    ++at;
  }
  out += '\'';
  // '' left at either end by an escape says nothing.
  if (out.size() > 2 && out.compare(0, 2, "''") == 0) out.erase(0, 2);
  if (out.size() > 2 && out.compare(out.size() - 2, 2, "''") == 0) out.erase(out.size() - 2);
  return out;
}

Text QuotedNames(const std::vector<Text>& names) {
  Text list;
  for (const Text& name : names) {
    if (!list.empty()) list += ", ";
    list += QuotedName(name);
  }
  return list;
}

Text QuotedText(std::string_view text) {
  Text quoted = QuotedName(text);
  if (quoted.empty() || (quoted.front() != '\'' && quoted.front() != '$'))
    quoted = "'" + quoted + "'";
  return quoted;
}

Text EscapedName(std::string_view name) {
  Text out;
  for (std::size_t at = 0; at < name.size();) {
    if (const std::size_t length = ControlAt(name, at)) {
      for (std::size_t i = 0; i < length; ++i)
        AppendOctal(static_cast<unsigned char>(name[at + i]), out);
      at += length;
      continue;
    }
    out += name[at++];
  }
  return out;
}

}  // namespace quorvane
