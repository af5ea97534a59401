#include "extract/basic_rules.h"

#include <cstring>

namespace quorvane {

namespace {

bool IsLetter(char byte) { return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'); }
bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsNameByte(char byte) { return IsLetter(byte) || IsDigit(byte) || byte == '_' || byte == '.'; }
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }
char Upper(char byte) { return IsLetter(byte) ? static_cast<char>(byte & ~0x20) : byte; }

bool HeadIs(const BasicReading& reading, const char* word) {
  return reading.name_length == std::strlen(word) &&
         std::memcmp(reading.name_head, word, reading.name_length) == 0;
}

// The name ends before the byte at end (or at the line's end).
void EndName(BasicReading& reading) {
  reading.in_name = false;
  if (reading.name_starts_statement && reading.name_is_rem && reading.name_length == 3) {
    reading.comment = reading.name_start + 1;
    return;
  }
  reading.statement = HeadIs(reading, "THEN") || HeadIs(reading, "ELSE");
}

void TakeNameByte(BasicReading& reading, char byte) {
  ++reading.name_length;
  const std::size_t k = reading.name_length - 1;
  if (k < 3) reading.name_is_rem = reading.name_is_rem && Upper(byte) == "REM"[k];
  if (k < sizeof reading.name_head) reading.name_head[k] = Upper(byte);
  // REMEMBER in a numbered line: the classic interpreters saw REM and the
  // rest as its comment.
  if (k == 3 && reading.name_starts_statement && reading.name_is_rem && reading.numbered) {
    reading.comment = reading.name_start + 1;
  }
}

void StartName(BasicReading& reading, std::size_t at) {
  reading.in_name = true;
  reading.name_start = at;
  reading.name_length = 0;
  reading.name_is_rem = true;
  reading.name_starts_statement = reading.statement;
}

}  // namespace

void ReadAsBasic(std::string_view line, BasicReading& reading) {
  for (std::size_t& i = reading.at; i < line.size() && reading.comment == 0; ++i) {
    const char byte = line[i];
    if (reading.leading) {
      if (IsBlank(byte)) continue;
      if (IsDigit(byte)) {
        reading.numbered = true;
        continue;
      }
      reading.leading = false;
    }
    if (reading.in_name) {
      if (IsNameByte(byte)) {
        TakeNameByte(reading, byte);
        continue;
      }
      EndName(reading);
      if (reading.comment != 0) return;
    }
    if (reading.quoted) {
      reading.quoted = byte != '"';
      continue;
    }
    if (byte == '\'') {
      reading.comment = i + 1;
      return;
    }
    if (IsLetter(byte)) {
      StartName(reading, i);
      TakeNameByte(reading, byte);
      continue;
    }
    if (byte == '"') {
      reading.quoted = true;
    } else if (byte == ':') {
      reading.statement = true;
      continue;
    } else if (IsBlank(byte)) {
      continue;
    }
    reading.statement = false;
  }
}

Position BasicCommentStart(std::string_view line) {
  BasicReading reading;
  ReadAsBasic(line, reading);
  // REM at the very end of the line.
  if (reading.comment == 0 && reading.in_name) EndName(reading);
  return reading.comment;
}

}  // namespace quorvane
