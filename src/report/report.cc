#include "report/report.h"

#include <algorithm>

#include "text/quoted_name.h"

namespace quorvane {

namespace {

void AppendSuggestions(const std::vector<Text>& suggestions, Text& out) {
  if (suggestions.empty()) return;
  out += " (";
  out += ListOf(suggestions);
  out += ')';
}

}  // namespace

void AppendFinding(std::string_view source, std::size_t line, std::size_t column,
                   std::string_view word, const std::vector<Text>& suggestions, Text& out) {
  // The name as editors' error formats read it back, but for the controls
  // a terminal would act on.
  if (HoldsControlCharacter(source)) {
    out += EscapedName(source);
  } else {
    out += source;
  }
  out += ':';
  out += NumberText(static_cast<std::int64_t>(line));
  out += ':';
  out += NumberText(static_cast<std::int64_t>(column));
  out += ": ";
  out += word;
  AppendSuggestions(suggestions, out);
  out += '\n';
}

void AppendListed(std::size_t count, std::string_view word, const std::vector<Text>& suggestions,
                  Text& out) {
  out += NumberText(static_cast<std::int64_t>(count));
  out += ' ';
  out += word;
  AppendSuggestions(suggestions, out);
  out += '\n';
}

std::vector<std::pair<Text, std::size_t>> MostFrequentFirst(const WordCounts& counts) {
  std::vector<std::pair<Text, std::size_t>> sorted(counts.begin(), counts.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  return sorted;
}

}  // namespace quorvane
