#include "check/corrections.h"

#include <algorithm>
#include <vector>

#include "text/characters.h"

namespace quorvane {

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Letters that have a case: ASCII and Latin-1's, where the capital is 32
// below the small letter (but for the signs of multiplication and
// division). Other letters keep theirs.
char32_t LowerOf(char32_t code) {
  const bool capital =
      (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
  return capital ? code + 32 : code;
}

char32_t CapitalOf(char32_t code) {
  const bool small = (code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7);
  return small ? code - 32 : code;
}

std::vector<char32_t> CodesOf(std::string_view utf8) {
  std::vector<Character> chars;
  DecodeText(utf8, CodePage(), chars);
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i + 1 < chars.size(); ++i) codes.push_back(chars[i].Code);
  return codes;
}

Text Utf8Of(const std::vector<char32_t>& codes) {
  Text text;
  for (const char32_t code : codes) AppendUtf8(code, text);
  return text;
}

Text LowerCase(std::string_view utf8) {
  std::vector<char32_t> codes = CodesOf(utf8);
  std::transform(codes.begin(), codes.end(), codes.begin(), LowerOf);
  return Utf8Of(codes);
}

bool IsCapital(char32_t code) { return LowerOf(code) != code; }

// right in the case pattern of found: all capitals, a capital first, or
// as the list gives it.
Text InCaseOf(std::string_view found, const Text& right) {
  const std::vector<char32_t> pattern = CodesOf(found);
  std::vector<char32_t> codes = CodesOf(right);
  const auto letters = std::count_if(pattern.begin(), pattern.end(), [](char32_t code) {
    return LowerOf(code) != code || CapitalOf(code) != code;
  });
  const auto capitals = std::count_if(pattern.begin(), pattern.end(), IsCapital);
  if (letters > 1 && capitals == letters) {
    std::transform(codes.begin(), codes.end(), codes.begin(), CapitalOf);
  } else if (!pattern.empty() && IsCapital(pattern.front()) && !codes.empty()) {
    codes.front() = CapitalOf(codes.front());
  }
  return Utf8Of(codes);
}

// The words of "a, b, c" as codespell reads them: with a comma, the piece
// after the last one is a reason (none after a last comma), left out.
std::vector<std::string_view> RightWords(std::string_view text, bool& unsure) {
  std::vector<std::string_view> words;
  unsure = text.find(',') != std::string_view::npos;
  for (;;) {
    const std::size_t comma = text.find(',');
    if (unsure && comma == std::string_view::npos) return words;  // the reason
    if (const std::string_view word = Trimmed(text.substr(0, comma)); !word.empty())
      words.push_back(word);
    if (comma == std::string_view::npos) return words;
    text.remove_prefix(comma + 1);
  }
}

bool HasControl(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return (code < 0x20 && byte != '\t') || code == 0x7F;
  });
}

// Takes one line. Returns why it is no correction, comment or blank line,
// or nothing.
Text TakeLine(std::string_view line, CorrectionList& list) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (HasControl(line)) return "holds a control character";
  line = Trimmed(line);
  if (line.empty() || line.front() == '#') return "";
  std::string_view wrong;
  std::vector<std::string_view> rights;
  bool unsure = false;
  if (const std::size_t arrow = line.find("->"); arrow != std::string_view::npos) {
    if (line.find("->", arrow + 2) != std::string_view::npos) return "holds more than one '->'";
    wrong = Trimmed(line.substr(0, arrow));
    rights = RightWords(line.substr(arrow + 2), unsure);
  } else {
    const std::size_t blank = line.find_first_of(kBlanks);
    if (blank == std::string_view::npos) return "is no correction (wrong->right or wrong right)";
    wrong = line.substr(0, blank);
    rights.push_back(Trimmed(line.substr(blank)));
    if (rights.front().find_first_of(kBlanks) != std::string_view::npos) {
      return "is no correction (wrong->right or wrong right)";
    }
  }
  if (wrong.empty() || rights.empty()) return "is no correction (wrong->right or wrong right)";
  if (unsure) {
    list.Unsure.insert_or_assign(LowerCase(wrong), std::vector<Text>(rights.begin(), rights.end()));
  } else {
    list.Rights.insert_or_assign(LowerCase(wrong), Text(rights.front()));
  }
  return "";
}

}  // namespace

bool ParseCorrections(std::string_view bytes, CorrectionList& list, std::size_t& bad_line,
                      Text& why) {
  list.Rights.clear();
  list.Unsure.clear();
  bad_line = 0;
  if (!IsUtf8(bytes)) {
    why = "it is not UTF-8 text";
    return false;
  }
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  for (std::size_t number = 1; !bytes.empty(); ++number) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    why = TakeLine(bytes.substr(0, end), list);
    if (!why.empty()) {
      bad_line = number;
      return false;
    }
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return true;
}

bool ParseCorrections(std::string_view bytes, CorrectionList& list, std::size_t& bad_line) {
  Text why;
  return ParseCorrections(bytes, list, bad_line, why);
}

const std::vector<Text>* FindUnsure(const CorrectionList& list, std::string_view word) {
  if (list.Unsure.empty()) return nullptr;
  const auto found = list.Unsure.find(LowerCase(word));
  return found == list.Unsure.end() ? nullptr : &found->second;
}

bool FindCorrection(const CorrectionList& list, std::string_view word, Text& right) {
  const auto found = list.Rights.find(LowerCase(word));
  if (found == list.Rights.end()) return false;
  right = InCaseOf(word, found->second);
  return true;
}

}  // namespace quorvane
