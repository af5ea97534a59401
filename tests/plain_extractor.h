// A second, deliberately plain extractor to check the real one against.
//
// It follows the rules step by step on whole strings: no buffers, no
// remembered searches, no early exits. It is slow on long lines, so it is
// meant for generated and fuzzed input, not for large files.
//
// What it guards: the real extractor's speed-ups (the read buffer and its
// refills, lines handed out where they stand, the remembered marker
// searches, the early end of the quote loop, the counted-up record head,
// the extract buffer) must never change a byte of the extract. What it
// cannot guard: a rule read wrongly in the same way here and there. The
// scanner's and the line loop's tables of cases pin the rules themselves.
#ifndef QUORVANE_TESTS_PLAIN_EXTRACTOR_H_
#define QUORVANE_TESTS_PLAIN_EXTRACTOR_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::testing {

// The records of one logical line.
std::string PlainScan(const std::string& line, std::int64_t number, bool comments);

// The physical lines of a source's bytes, without their line ends: of
// those before a byte 26 in the DOS reading, of all in the BASIC one.
std::vector<std::string> PlainPhysicalLines(std::string_view source, bool dos_reading = true);

// The whole extract of a source's bytes.
std::string PlainExtract(std::string_view source, bool comments);

// The same with comments read as BASIC reads them (extract/basic_rules.h):
// REM as a statement, an apostrophe outside a literal, and no continuation
// by a "_" that ends a comment.
std::string PlainExtractBasic(std::string_view source, bool comments);

}  // namespace quorvane::testing

#endif  // QUORVANE_TESTS_PLAIN_EXTRACTOR_H_
