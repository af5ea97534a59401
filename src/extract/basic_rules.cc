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

// Whether byte is the letter lower in either case: only R and r are r with
// the case bit set, and so for every letter.
unsigned IsFolded(char byte, char lower) { return (byte | 0x20) == lower; }

// Whether line holds REM in any case. Every line is asked, so the test has
// no branch and the compiler makes a loop of vectors of it.
bool HoldsRemLetters(std::string_view line) {
  unsigned found = 0;
  for (std::size_t at = 0; at + 2 < line.size(); ++at) {
    found |= IsFolded(line[at], 'r') & IsFolded(line[at + 1], 'e') & IsFolded(line[at + 2], 'm');
  }
  return found != 0;
}

// Where the first apostrophe outside the literals is, from 1, or 0.
Position ApostropheOutsideLiterals(std::string_view line) {
  for (std::size_t from = 0;;) {
    const std::size_t apostrophe = line.find('\'', from);
    if (apostrophe == line.npos) return 0;
    const std::size_t quote = line.find('"', from);
    if (quote > apostrophe) return apostrophe + 1;
    const std::size_t close = line.find('"', quote + 1);
    if (close == line.npos) return 0;
    from = close + 1;
  }
}

// Where the comment of line starts, read byte by byte.
Position ReadCommentStart(std::string_view line) {
  BasicReading reading;
  ReadAsBasic(line, reading);
  // REM at the very end of the line.
  if (reading.Comment == 0 && reading.InName) EndName(reading);
  return reading.Comment;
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
  // Most lines are spared the reading byte by byte of names: a REM comment
  // starts with its letters, and before the first apostrophe outside the
  // literals, which starts the comment otherwise.
  const Position apostrophe = ApostropheOutsideLiterals(line);
  if (!HoldsRemLetters(apostrophe == 0 ? line : line.substr(0, apostrophe - 1))) return apostrophe;
  return ReadCommentStart(line);
}

Position BasicCommentStart(std::string_view line, Position apostrophe, Position rem) {
  if (rem == 0 || (apostrophe != 0 && rem > apostrophe)) return apostrophe;
  return ReadCommentStart(line);
}

}  // namespace quorvane
