#include "basic/basic_rules.h"

#include <cstring>

namespace quorvane {

namespace {

bool IsLetter(char byte) { return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'); }
bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsNameByte(char byte) { return IsLetter(byte) || IsDigit(byte) || byte == '_' || byte == '.'; }
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }
char Upper(char byte) { return IsLetter(byte) ? static_cast<char>(byte & ~0x20) : byte; }

bool HeadIs(const BasicReading& reading, const char* word) {
  return reading.NameLength == std::strlen(word) &&
         std::memcmp(reading.NameHead, word, reading.NameLength) == 0;
}

// The name ends before the byte at end (or at the line's end).
void EndName(BasicReading& reading) {
  reading.InName = false;
  if (reading.NameStartsStatement && reading.NameIsRem && reading.NameLength == 3) {
    reading.Comment = reading.NameStart + 1;
    return;
  }
  reading.Statement = HeadIs(reading, "THEN") || HeadIs(reading, "ELSE");
}

void TakeNameByte(BasicReading& reading, char byte) {
  ++reading.NameLength;
  const std::size_t k = reading.NameLength - 1;
  if (k < 3) reading.NameIsRem = reading.NameIsRem && Upper(byte) == "REM"[k];
  if (k < sizeof reading.NameHead) reading.NameHead[k] = Upper(byte);
  // REMEMBER in a numbered line: the classic interpreters saw REM and the
  // rest as its comment.
  if (k == 3 && reading.NameStartsStatement && reading.NameIsRem && reading.Numbered) {
    reading.Comment = reading.NameStart + 1;
  }
}

void StartName(BasicReading& reading, std::size_t at) {
  reading.InName = true;
  reading.NameStart = at;
  reading.NameLength = 0;
  reading.NameIsRem = true;
  reading.NameStartsStatement = reading.Statement;
}

}  // namespace

void ReadAsBasic(std::string_view line, BasicReading& reading) {
  for (std::size_t& i = reading.At; i < line.size() && reading.Comment == 0; ++i) {
    const char byte = line[i];
    if (reading.Leading) {
      if (IsBlank(byte)) continue;
      if (IsDigit(byte)) {
        reading.Numbered = true;
        continue;
      }
      reading.Leading = false;
    }
    if (reading.InName) {
      if (IsNameByte(byte)) {
        TakeNameByte(reading, byte);
        continue;
      }
      EndName(reading);
      if (reading.Comment != 0) return;
    }
    if (reading.Quoted) {
      // A literal may be long (data packed into literals): its end is
      // searched for, not read to a byte at a time.
      const std::size_t close = line.find('"', i);
      reading.Quoted = close == line.npos;
      i = reading.Quoted ? line.size() - 1 : close;
      continue;
    }
    if (byte == '\'') {
      reading.Comment = i + 1;
      return;
    }
    if (IsLetter(byte)) {
      StartName(reading, i);
      TakeNameByte(reading, byte);
      continue;
    }
    if (byte == '"') {
      reading.Quoted = true;
    } else if (byte == ':') {
      reading.Statement = true;
      continue;
    } else if (IsBlank(byte)) {
      continue;
    }
    reading.Statement = false;
  }
}

Position BasicCommentStart(std::string_view line) {
  BasicReading reading;
  ReadAsBasic(line, reading);
  // REM at the very end of the line.
  if (reading.Comment == 0 && reading.InName) EndName(reading);
  return reading.Comment;
}

Position BasicCommentStart(std::string_view line, Position apostrophe, Position rem) {
  if (rem == 0 || (apostrophe != 0 && rem > apostrophe)) return apostrophe;
  return BasicCommentStart(line);
}

}  // namespace quorvane
