#include "check/program_names.h"

namespace quorvane {

namespace {

bool IsLetter(char byte) { return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'); }
bool IsNamePart(char byte) { return IsLetter(byte) || (byte >= '0' && byte <= '9') || byte == '_'; }
char Lowered(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte | 0x20) : byte; }

void Lower(std::string_view word, Text& into) {
  into.clear();
  for (const char byte : word) into += Lowered(byte);
}

}  // namespace

void AddCodeNames(std::string_view code, ProgramNames& names) {
  for (std::size_t i = 0; i < code.size();) {
    if (!IsNamePart(code[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < code.size() && IsNamePart(code[i])) ++i;
    if (!IsLetter(code[start])) continue;  // a number, or QB64's "_" before a keyword
    Lower(code.substr(start, i - start), names.Scratch);
    if (!names.Lowered.contains(names.Scratch)) names.Lowered.insert(names.Scratch);
  }
}

bool IsProgramName(ProgramNames& names, std::string_view word) {
  Lower(word, names.Scratch);
  return names.Lowered.contains(names.Scratch);
}

}  // namespace quorvane
