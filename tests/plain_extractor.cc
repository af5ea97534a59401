#include "plain_extractor.h"

#include <algorithm>

namespace quorvane::testing {

namespace {

// Positions count from 1; 0 means none.
using Position = std::size_t;

Position Find(Position from, const std::string& text, const std::string& pattern) {
  if (from < 1 || from > text.size()) return 0;
  const std::size_t at = text.find(pattern, from - 1);
  return at == std::string::npos ? 0 : at + 1;
}

std::string Upper(std::string text) {
  for (char& byte : text) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  }
  return text;
}

std::string Record(std::int64_t number, const std::string& body) {
  return std::to_string(number) + ": " + body + "\r\n";
}

struct CodeEnd {
  Position At = 0;  // the first marker, or the length of the line
  bool Marker = false;
};

CodeEnd FindCodeEnd(Position from, const std::string& line) {
  Position at = Find(from, line, "'");
  if (at == 0) at = Find(from, Upper(line), "REM");
  if (at == 0) return {line.size(), false};
  return {at, true};
}

bool IsLetter(char byte) { return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'); }

bool IsNameByte(char byte) {
  return IsLetter(byte) || (byte >= '0' && byte <= '9') || byte == '_' || byte == '.';
}

// Where BASIC's comment of the line starts, from 1, or 0: the first
// apostrophe outside a literal, or the first statement whose name is REM
// (or, in a numbered line, starts with it), whichever comes first.
Position PlainBasicComment(const std::string& line) {
  std::size_t i = line.find_first_not_of(" 	0123456789");
  if (i == std::string::npos) return 0;
  const bool numbered = line.find_first_of("0123456789") < i;
  bool quoted = false;
  bool statement = true;
  while (i < line.size()) {
    const char byte = line[i];
    if (quoted) {
      quoted = byte != '"';
      ++i;
      continue;
    }
    if (IsLetter(byte)) {
      std::size_t end = i;
      while (end < line.size() && IsNameByte(line[end])) ++end;
      const std::string name = Upper(line.substr(i, end - i));
      const bool rem = name.rfind("REM", 0) == 0 && (name.size() == 3 || numbered);
      if (statement && rem) return i + 1;
      statement = name == "THEN" || name == "ELSE";
      i = end;
      continue;
    }
    if (byte == '\'') return i + 1;
    if (byte == '"') quoted = true;
    if (byte == ':') statement = true;
    if (byte != ':' && byte != ' ' && byte != '\t') statement = false;
    ++i;
  }
  return 0;
}

}  // namespace

std::string PlainScan(const std::string& line, std::int64_t number, bool comments) {
  std::string records;
  CodeEnd code_end = FindCodeEnd(1, line);
  Position open = 0;
  do {
    open = Find(open + 1, line, "\"");
    if (open > 0 && open < code_end.At) {
      Position close = Find(open + 1, line, "\"");
      if (close > code_end.At) code_end = FindCodeEnd(close, line);
      if (close == 0) close = code_end.Marker ? code_end.At : line.size() + 1;
      const std::size_t length = close - open - 1;
      if (length != 0) records += Record(number, line.substr(open - 1, length + 1) + "\"");
      open = close;
    }
  } while (open != 0);
  if (comments && line.size() > code_end.At) {
    records += Record(number, line.substr(code_end.At - 1));
  }
  return records;
}

std::vector<std::string> PlainPhysicalLines(std::string_view source, bool dos_reading) {
  const std::string_view data = dos_reading ? source.substr(0, source.find('\x1a')) : source;
  const char line_end = data.find('\r') == std::string_view::npos ? '\n' : '\r';
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < data.size();) {
    const std::size_t stop = std::min(data.find(line_end, at), data.size());
    lines.emplace_back(data.substr(at, stop - at));
    at = stop + 1;
    if (line_end == '\r' && at < data.size() && data[at] == '\n') ++at;
  }
  return lines;
}

std::string PlainExtractBasic(std::string_view source, bool comments) {
  const std::vector<std::string> lines = PlainPhysicalLines(source, false);
  std::string extract;
  std::int64_t number = 0;
  for (std::size_t next = 0; next < lines.size();) {
    std::string line = lines[next++];
    while (!line.empty() && line.back() == '_' && PlainBasicComment(line) == 0 &&
           next < lines.size()) {
      line += lines[next++];
    }
    ++number;
    const Position comment = PlainBasicComment(line);
    const std::size_t code_end = comment == 0 ? line.size() : comment - 1;
    // The literals of the code: each to its closing quote, or to the end.
    for (std::size_t open = line.find('"'); open < code_end; open = line.find('"', open + 1)) {
      const std::size_t close = std::min(line.find('"', open + 1), line.size());
      if (close > open + 1) extract += Record(number, line.substr(open, close - open) + "\"");
      open = close;
      if (open == line.size()) break;
    }
    // As in the DOS rules, a marker that ends the line makes no record.
    if (comments && comment != 0 && line.size() > comment)
      extract += Record(number, line.substr(comment - 1));
  }
  return extract;
}

std::string PlainExtract(std::string_view source, bool comments) {
  const std::vector<std::string> lines = PlainPhysicalLines(source);
  std::string extract;
  std::int64_t number = 0;
  for (std::size_t next = 0; next < lines.size();) {
    std::string logical = lines[next++];
    while (!logical.empty() && logical.back() == '_' && next < lines.size()) {
      logical += lines[next++];
    }
    extract += PlainScan(logical, ++number, comments);
  }
  return extract;
}

}  // namespace quorvane::testing
