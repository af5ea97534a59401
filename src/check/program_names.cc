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

void AddLowered(std::string_view word, ProgramNames& names) {
  Lower(word, names.Scratch);
  if (!names.Lowered.contains(names.Scratch)) names.Lowered.insert(names.Scratch);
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
    AddLowered(code.substr(start, i - start), names);
  }
}

void AddFileNameWords(std::string_view path, WordSplitter& splitter, ProgramNames& names) {
  Text letters(path.substr(path.find_last_of("/\\") + 1));
  // Only letters, so that no digit or "_" makes a name of a run.
  for (char& byte : letters) {
    if (!IsLetter(byte) && static_cast<unsigned char>(byte) < 0x80) byte = ' ';
  }
  splitter.Breaks.clear();
  std::vector<Word> words;
  SplitWords(splitter, letters, false, words);
  for (const Word& word : words) {
    AddLowered(word.Run, names);
    AddLowered(word.Text, names);
  }
}

bool IsProgramName(ProgramNames& names, std::string_view word) {
  Lower(word, names.Scratch);
  if (names.Lowered.contains(names.Scratch)) return true;
  // A name's possessive is the name (HURKLE'S, Pooyan's).
  for (const std::string_view possessive : {std::string_view("'s"), std::string_view("\xE2\x80\x99s")}) {
    if (names.Scratch.ends_with(possessive)) {
      names.Scratch.resize(names.Scratch.size() - possessive.size());
      return names.Lowered.contains(names.Scratch);
    }
  }
  return false;
}

}  // namespace quorvane
