// A second, deliberately plain extractor to check the real one against.
//
// It follows the rules step by step on whole strings: no buffers, no
// remembered searches, no early exits. It is slow on long lines, so it is
// meant for generated and fuzzed input, not for large files.
#ifndef QUORVANE_TESTS_PLAIN_EXTRACTOR_H_
#define QUORVANE_TESTS_PLAIN_EXTRACTOR_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::testing {

// The records of one logical line.
std::string PlainScan(const std::string& line, std::int64_t number, bool comments);

// The whole extract of a source's bytes.
std::string PlainExtract(std::string_view source, bool comments);

}  // namespace quorvane::testing

#endif  // QUORVANE_TESTS_PLAIN_EXTRACTOR_H_
