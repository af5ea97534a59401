/*
 * Decides from text alone whether a word cut by a hyphen at the end of one literal goes on in the
 * next. One function finds where the head starts and another how many letters carry on, while the
 * rest judge the case at the joint and the code around the literals. Nothing is kept between
 * calls.
 */
#include "check/hyphened_literals.h"

namespace quorvane {

namespace {

bool IsAsciiLetter(char byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

}  // namespace

std::size_t HyphenedEnd(std::string_view text) {
  if (text.size() < 2 || text.back() != '-') return std::string_view::npos;
  // Walks back from the hyphen: in "PLEASE CONTI-" from 12 to 7, where the blank stops it.
  std::size_t start = text.size() - 1;
  while (start > 0 && IsAsciiLetter(text[start - 1])) --start;
  if (start == text.size() - 1) return std::string_view::npos;
  // Letters after a digit or "_" are a name's.
  if (start > 0) {
    // A byte from 0x80 up belongs to a character outside ASCII, so the run would be only the tail
    // of a longer word.
    const char before = text[start - 1];
    if ((before >= '0' && before <= '9') || before == '_' ||
        static_cast<unsigned char>(before) >= 0x80)
      return std::string_view::npos;
  }
  return start;
}

std::size_t ContinuingLetters(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsAsciiLetter(text[end])) ++end;
  // A run that reaches the end of text counts whole; "NUED$" gives 0, not 4.
  if (end < text.size()) {
    const char after = text[end];
    if ((after >= '0' && after <= '9') || after == '_' || after == '$' || after == '%' ||
        after == '#' || after == '&' || static_cast<unsigned char>(after) >= 0x80)
      return 0;
  }
  return end;
}

bool CaseAllowsJoin(char last_of_head, char first_of_rest) {
  return !((last_of_head >= 'a' && last_of_head <= 'z') &&
           (first_of_rest >= 'A' && first_of_rest <= 'Z'));
}

bool InOneStatement(std::string_view between) {
  return between.find(':') == std::string_view::npos;
}

bool IsPrintBefore(std::string_view code) {
  // Only the statement after the last colon matters: "PRINT x: LOCATE 1, 1: " leaves an empty one,
  // which is no PRINT.
  const std::size_t colon = code.rfind(':');
  std::size_t at = colon == std::string_view::npos ? 0 : colon + 1;
  while (at < code.size() && IsBlank(code[at])) ++at;
  if (colon == std::string_view::npos) {  // a line number first
    while (at < code.size() && code[at] >= '0' && code[at] <= '9') ++at;
    while (at < code.size() && IsBlank(code[at])) ++at;
  }
  const std::string_view statement = code.substr(at);
  if (statement.starts_with('?')) return true;
  if (statement.size() < 5) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    if ((statement[i] | 0x20) != "print"[i]) return false;
  }
  // A sixth letter makes a longer name, as in PRINTER$.
  return statement.size() == 5 || !IsAsciiLetter(statement[5]);
}

}  // namespace quorvane
