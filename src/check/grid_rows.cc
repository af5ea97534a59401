#include "check/grid_rows.h"

namespace quorvane {

namespace {

constexpr std::size_t kShortestRow = 5;

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }
bool IsLetter(char byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }
bool IsNameByte(char byte) {
  return IsLetter(byte) || (byte >= '0' && byte <= '9') || byte == '_' || byte == '.';
}

// Whether two runs of three letters or more stand in text with one blank
// between them, as words of prose do.
bool HasWordPair(std::string_view text) {
  std::size_t run = 0;
  std::size_t before = 0;  // the letters of the run before the blank just passed
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLetter(text[i])) {
      ++run;
      if (run >= 3 && before >= 3) return true;
      continue;
    }
    before = text[i] == ' ' && run > 0 ? run : 0;
    run = 0;
  }
  return false;
}

}  // namespace

bool AssignedArray(std::string_view line, const LineItem& item, Text& name) {
  if (item.Comment || item.Offset == 0) return false;
  // After the literal: the statement's end.
  std::size_t after = item.Offset + item.Length + 1;
  while (after < line.size() && IsBlank(line[after])) ++after;
  if (after < line.size() && line[after] != ':' && line[after] != '\'') return false;
  // Before it, from its opening quote back: "=", ")" and the parentheses,
  // the name, and the statement's start.
  std::size_t at = item.Offset - 1;
  const auto skip_blanks = [&] {
    while (at > 0 && IsBlank(line[at - 1])) --at;
  };
  skip_blanks();
  if (at == 0 || line[at - 1] != '=') return false;
  --at;
  skip_blanks();
  if (at == 0 || line[at - 1] != ')') return false;
  std::size_t depth = 0;
  while (at > 0) {
    const char byte = line[--at];
    if (byte == '"') return false;
    if (byte == ')') ++depth;
    if (byte == '(' && --depth == 0) break;
  }
  if (depth != 0) return false;
  skip_blanks();
  const std::size_t end = at;
  if (end > 0 && line[end - 1] == '$') --at;
  while (at > 0 && IsNameByte(line[at - 1])) --at;
  if (at == end || !IsLetter(line[at])) return false;
  const std::string_view array = line.substr(at, end - at);
  // The statement's start: the line's, after a line number, a ":" or LET.
  std::size_t start = at;
  while (start > 0 && IsBlank(line[start - 1])) --start;
  if (start >= 3 && (line[start - 1] | 0x20) == 't' && (line[start - 2] | 0x20) == 'e' &&
      (line[start - 3] | 0x20) == 'l' && (start == 3 || !IsNameByte(line[start - 4]))) {
    start -= 3;
    while (start > 0 && IsBlank(line[start - 1])) --start;
  }
  while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') --start;
  while (start > 0 && IsBlank(line[start - 1])) --start;
  if (start > 0 && line[start - 1] != ':') return false;
  name.assign(array);
  for (char& byte : name) byte = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte);
  return true;
}

void CountRow(GridArrays& grids, std::string_view name, std::size_t length) {
  auto found = grids.Lengths.find(name);
  if (found == grids.Lengths.end())
    found = grids.Lengths.emplace(Text(name), std::map<std::size_t, std::size_t>()).first;
  ++found->second[length];
}

bool IsGridRow(const GridArrays& grids, std::string_view name, std::string_view text) {
  if (text.size() < kShortestRow) return false;
  const auto found = grids.Lengths.find(name);
  if (found == grids.Lengths.end()) return false;
  std::size_t rows = 0;
  for (const auto& [length, count] : found->second) rows += count;
  const auto of_length = found->second.find(text.size());
  if (rows < kFewestGridRows || of_length == found->second.end() ||
      5 * of_length->second < 4 * rows)
    return false;
  return !HasWordPair(text);
}

}  // namespace quorvane
