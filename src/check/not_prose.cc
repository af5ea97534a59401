#include "check/not_prose.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

// Runs without blanks of at least this many bytes may be encoded data:
// when most of their letters change case, or, from the second length on,
// when they mix both cases with digits.
constexpr std::size_t kShortestData = 8;
constexpr std::size_t kShortestDigitData = 12;
// Runs of at least this many bytes may be letters packed among symbols.
constexpr std::size_t kShortestPackedData = 16;
// The most of one letter in a row in a word ("Helllo" is a typo, and so
// may "zzzz" be).
constexpr std::size_t kLongestLetterRun = 4;
// The longest extension of a file name.
constexpr std::size_t kLongestExtension = 4;

// A piece is found byte by byte around every word the dictionary does not
// know, so a table says which bytes part pieces, not a search in a string.
constexpr std::array<bool, 256> kSeparators = [] {
  std::array<bool, 256> separators{};
  for (const char byte : std::string_view(" \t\"|,;()<>=")) {
    separators[static_cast<unsigned char>(byte)] = true;
  }
  return separators;
}();

bool IsSeparator(char byte) { return kSeparators[static_cast<unsigned char>(byte)]; }

bool IsUpper(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsLower(char byte) { return byte >= 'a' && byte <= 'z'; }
bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsLetter(char byte) { return IsUpper(byte) || IsLower(byte); }
bool IsAlnum(char byte) { return IsLetter(byte) || IsDigit(byte); }
bool IsHexDigit(char byte) {
  return IsDigit(byte) || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'f');
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if ((text[i] | 0x20) != start[i]) return false;
  }
  return true;
}

// The bytes either side of a word that are looked at, so that a text of
// many words without a blank costs time in proportion to its words.
constexpr std::size_t kFarthestLook = 256;

// The piece around offset, without the punctuation that ends a sentence
// after it or opens a quotation before it.
std::string_view PieceAt(std::string_view text, std::size_t offset) {
  const std::size_t first = offset > kFarthestLook ? offset - kFarthestLook : 0;
  const std::size_t last = std::min(text.size(), offset + kFarthestLook);
  std::size_t begin = offset;
  while (begin > first && !IsSeparator(text[begin - 1])) --begin;
  std::size_t end = offset;
  while (end < last && !IsSeparator(text[end])) ++end;
  while (end > begin && std::string_view(".:!?'").find(text[end - 1]) != std::string_view::npos)
    --end;
  while (begin < end && text[begin] == '\'') ++begin;
  return text.substr(begin, end - begin);
}

bool IsAddress(std::string_view piece) {
  if (piece.find("://") != std::string_view::npos || StartsWithIgnoringCase(piece, "www."))
    return true;
  const std::size_t at = piece.find('@');
  return at != std::string_view::npos && at > 0 && IsAlnum(piece[at - 1]) &&
         piece.find('.', at) != std::string_view::npos;
}

bool IsPath(std::string_view piece) {
  if (piece.find('\\') != std::string_view::npos) return true;
  if (piece.find('/') == std::string_view::npos) return false;
  return piece.front() == '/' || piece.front() == '.' || piece.front() == '~' ||
         std::count(piece.begin(), piece.end(), '/') >= 2;
}

// name.ext or *.ext or .ext, the extension in one case.
bool IsFileName(std::string_view piece) {
  const std::size_t dot = piece.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = piece.substr(dot + 1);
  if (extension.empty() || extension.size() > kLongestExtension) return false;
  if (!std::all_of(extension.begin(), extension.end(), IsAlnum)) return false;
  const bool lower = std::none_of(extension.begin(), extension.end(), IsUpper);
  const bool upper = std::none_of(extension.begin(), extension.end(), IsLower);
  if (!lower && !upper) return false;
  if (!std::any_of(extension.begin(), extension.end(), IsLetter)) return false;
  return dot == 0 || IsAlnum(piece[dot - 1]) ||
         std::string_view("*?_-~").find(piece[dot - 1]) != std::string_view::npos;
}

bool IsHexNumber(std::string_view piece) {
  std::size_t prefix = 0;
  if (StartsWithIgnoringCase(piece, "&h") || StartsWithIgnoringCase(piece, "0x")) {
    prefix = 2;
  } else if (piece.front() == '#' || piece.front() == '$') {
    prefix = 1;
  } else {
    return false;
  }
  return piece.size() > prefix &&
         std::all_of(piece.begin() + static_cast<std::ptrdiff_t>(prefix), piece.end(), IsHexDigit);
}

// A name after "$": a variable of a shell or a tag ($HOME, $VER:), never a
// word of prose, which writes "$" before an amount.
bool IsDollarName(std::string_view piece) {
  return piece.size() > 1 && piece.front() == '$' && IsLetter(piece[1]);
}

// Five of one letter in a row: pixels or packed data, never a word.
bool HasLetterRun(std::string_view piece) {
  std::size_t run = 1;
  for (std::size_t i = 1; i < piece.size(); ++i) {
    run = IsLetter(piece[i]) && (piece[i] | 0x20) == (piece[i - 1] | 0x20) ? run + 1 : 1;
    if (run == kLongestLetterRun + 1) return true;
  }
  return false;
}

// The run of bytes around offset between blanks.
std::string_view RunAt(std::string_view text, std::size_t offset) {
  const auto is_blank = [](char byte) { return byte == ' ' || byte == '\t'; };
  const std::size_t first = offset > kFarthestLook ? offset - kFarthestLook : 0;
  const std::size_t last = std::min(text.size(), offset + kFarthestLook);
  std::size_t begin = offset;
  while (begin > first && !is_blank(text[begin - 1])) --begin;
  std::size_t end = offset;
  while (end < last && !is_blank(text[end])) ++end;
  return text.substr(begin, end - begin);
}

bool IsEncodedData(std::string_view run) {
  if (HasLetterRun(run)) return true;
  if (run.size() < kShortestData) return false;
  bool upper = false;
  bool lower = false;
  bool digit = false;
  std::size_t case_changes = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const char byte = run[i];
    upper = upper || IsUpper(byte);
    lower = lower || IsLower(byte);
    digit = digit || IsDigit(byte);
    if (i > 0 && IsLetter(byte) && IsLetter(run[i - 1]) && IsUpper(byte) != IsUpper(run[i - 1])) {
      ++case_changes;
    }
  }
  return upper && lower &&
         ((digit && run.size() >= kShortestDigitData) || 2 * case_changes >= run.size());
}

// A run that holds a brace and one of # : = ; ( is C's code or a
// template's field ({#name}, {name:1}, {fclose(han);); a comment in braces
// ({rotate on X-axis}) is prose, and so is a choice of values (volume!{0-1}).
bool IsBracedCode(std::string_view run) {
  return run.find_first_of("{}") != std::string_view::npos &&
         run.find_first_of("#:=;(") != std::string_view::npos;
}

// Letters packed among digits and symbols in a long run (":UBYD842Q@842UBYD:UB:",
// "?E>6=F>EAC"): a letter turns to a digit or a symbol other than the
// punctuation of prose and a name's "_", or back, once in six bytes or more often. No English
// written without blanks is so ("vol,sync,len,pause" is a list, "3=ROCK...2=SCISSORS"
// a menu, "%%%%LOAD" a frame).
bool IsPacking(char byte) {
  return !IsLetter(byte) && std::string_view(",.;:!?'\"-()/_").find(byte) == std::string_view::npos;
}

bool IsPackedData(std::string_view run) {
  if (run.size() < kShortestPackedData) return false;
  std::size_t turns = 0;
  for (std::size_t i = 1; i < run.size(); ++i) {
    turns +=
        (IsLetter(run[i]) && IsPacking(run[i - 1])) || (IsPacking(run[i]) && IsLetter(run[i - 1]));
  }
  return 6 * turns >= run.size();
}

// A call written as C and most languages write one, a name and its
// parenthesis with no blank between, in a run that shows it is code: the
// run ending with the parenthesis or with ";" (fclose(han);, a literal of
// fopen( that the code completes), or "&", "!" or "*" before a name right
// after it or ending the run (fwrite(&buffer). An empty parenthesis names a function in
// prose too, and a plural in parentheses is prose (file(s);).
bool IsCall(std::string_view run) {
  for (std::size_t open = run.find('('); open != std::string_view::npos;
       open = run.find('(', open + 1)) {
    if (open < 2 || !IsAlnum(run[open - 1]) || !IsAlnum(run[open - 2])) continue;
    const std::string_view after = run.substr(open + 1);
    if (after.starts_with("s)")) continue;
    const bool pointer = !after.empty() &&
                         std::string_view("&!*").find(after[0]) != std::string_view::npos &&
                         (after.size() == 1 || IsAlnum(after[1]) || after[1] == '(');
    if (after.empty() || pointer || run.back() == ';') return true;
  }
  return false;
}

}  // namespace

bool InNotProse(std::string_view text, std::size_t offset) {
  const std::string_view piece = PieceAt(text, offset);
  if (piece.empty()) return false;
  const std::string_view run = RunAt(text, offset);
  return IsAddress(piece) || IsPath(piece) || IsFileName(piece) || IsHexNumber(piece) ||
         IsDollarName(piece) || IsEncodedData(run) || IsBracedCode(run) || IsPackedData(run) ||
         IsCall(run);
}

}  // namespace quorvane
