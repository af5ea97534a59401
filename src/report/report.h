// What the spell check writes: a line for each misspelled word where it
// stands, in the form compilers use and editors read, or with --list each
// distinct misspelled word once with its count.
#ifndef QUORVANE_REPORT_REPORT_H_
#define QUORVANE_REPORT_REPORT_H_

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

enum class ReportFormat { kText, kJson, kSarif };

// "SOURCE:LINE:COLUMN: WORD", then " (A, B, C)" when there are
// suggestions, and a line end.
void AppendFinding(std::string_view source, std::size_t line, std::size_t column,
                   std::string_view word, const std::vector<Text>& suggestions, Text& out);

// "COUNT WORD", the suggestions as above, and a line end.
void AppendListed(std::size_t count, std::string_view word, const std::vector<Text>& suggestions,
                  Text& out);

using WordCounts = std::unordered_map<Text, std::size_t, TextHash, std::equal_to<>>;

// The words with their counts, the most frequent first, words of one count
// in byte order.
std::vector<std::pair<Text, std::size_t>> MostFrequentFirst(const WordCounts& counts);

}  // namespace quorvane

#endif  // QUORVANE_REPORT_REPORT_H_
