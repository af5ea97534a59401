#include "check/directives.h"

#include <algorithm>

namespace quorvane {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kPrefix = "quorvane:";

bool SameLetters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

}  // namespace

Directive ReadDirective(std::string_view comment) {
  // Every comment is asked: most are told apart by their first letter,
  // before the blanks at their end are looked for.
  std::size_t start = 0;
  while (start < comment.size() && (comment[start] == ' ' || comment[start] == '\t')) ++start;
  if (comment.size() - start < kPrefix.size() ||
      !SameLetters(comment.substr(start, kPrefix.size()), kPrefix)) {
    return {};
  }
  const std::string_view text = TrimBlanks(comment);
  const std::string_view rest = TrimBlanks(text.substr(kPrefix.size()));
  const std::string_view verb = rest.substr(0, std::min(rest.find_first_of(kBlanks), rest.size()));
  const std::string_view after = TrimBlanks(rest.substr(verb.size()));
  Directive directive{DirectiveKind::kUnknown, {}, text};
  if (SameLetters(verb, "ignore") && !after.empty()) {
    directive.Kind = DirectiveKind::kIgnore;
    directive.Words = after;
  } else if (SameLetters(verb, "off") && after.empty()) {
    directive.Kind = DirectiveKind::kOff;
  } else if (SameLetters(verb, "on") && after.empty()) {
    directive.Kind = DirectiveKind::kOn;
  } else if (SameLetters(verb, "ignore-next-line") && after.empty()) {
    directive.Kind = DirectiveKind::kIgnoreNextLine;
  }
  return directive;
}

}  // namespace quorvane
