// Arbitrary bytes through the reader, the line loop and the scanner, with
// and without comments, from a file that can seek and from a pipe that
// cannot, and the items of each line as the spell check takes them. Every extract must be made of
// well-formed records and equal the plain extractor's; any difference aborts, as a crash would.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/kernel_choice.h"
#include "memory_file.h"
#include "plain_extractor.h"
#include "real_extractor.h"
#include "text/text.h"

namespace quorvane::testing {
namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "extract_fuzzer: %s\n", what);
  std::abort();
}

bool StartsWithRem(std::string_view body) { return UpperText(Text(body.substr(0, 3))) == "REM"; }

// Records are "number: body" CR LF. No logical line holds a CR, so CR LF
// only ever ends a record. A literal body stands between quotes; a comment
// body starts with its marker and is the last record of its line.
void CheckRecords(std::string_view extract) {
  std::int64_t previous = 0;
  bool line_had_comment = false;
  while (!extract.empty()) {
    const std::size_t end = extract.find("\r\n");
    Require(end != std::string_view::npos, "record without CR LF");
    const std::string_view record = extract.substr(0, end);
    extract.remove_prefix(end + 2);

    std::int64_t number = 0;
    const auto [after, failed] =
        std::from_chars(record.data(), record.data() + record.size(), number);
    const std::size_t digits = static_cast<std::size_t>(after - record.data());
    Require(failed == std::errc() && record[0] != '0' && record[0] != '-', "bad line number");
    Require(number >= previous, "line numbers went down");
    Require(number > previous || !line_had_comment, "record after the comment of its line");
    Require(record.substr(digits, 2) == ": ", "no \": \" after the line number");

    const std::string_view body = record.substr(digits + 2);
    Require(!body.empty(), "record without a body");
    line_had_comment = body.front() != '"';
    if (line_had_comment) {
      Require(body.size() >= 2 && (body.front() == '\'' || StartsWithRem(body)),
              "comment without its marker");
    } else {
      Require(body.size() >= 3 && body.back() == '"', "literal not between quotes");
    }
    previous = number;
  }
}

// A pipe that already holds all of bytes and whose writer is gone, or -1
// when they do not fit.
int FilledPipe(std::string_view bytes) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  const bool fits = fcntl(ends[1], F_GETPIPE_SZ) >= static_cast<int>(bytes.size());
  const bool written =
      fits && write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(ends[1]);
  if (written) return ends[0];
  close(ends[0]);
  return -1;
}

void CheckSource(std::string_view bytes) {
  static MemoryFile source;
  static MemoryFile extract;

  // The comments go through the vector path where the processor has it,
  // the literals alone through the portable path, or the byte path where
  // the environment asks for it (QUORVANE_KERNEL=bytes).
  static const BlockClassifier second = ChosenBlockClassifier() == BlockClassifier::kBytes
                                            ? BlockClassifier::kBytes
                                            : BlockClassifier::kPortable;
  source.Fill(bytes);
  const std::string with_comments = RealExtract(source.handle(), true, extract);
  CheckRecords(with_comments);
  Require(with_comments == PlainExtract(bytes, true), "differs from the plain extractor");

  const int pipe = FilledPipe(bytes);
  if (pipe < 0) source.Fill(bytes);
  const std::string literals =
      RealExtract(pipe < 0 ? source.handle() : pipe, false, extract, second);
  if (pipe >= 0) close(pipe);
  CheckRecords(literals);
  Require(literals == PlainExtract(bytes, false), "differs from the plain extractor");

  // The items the spell check takes, through the same loop.
  source.Fill(bytes);
  Require(RecordsOfItems(source.handle()) == with_comments, "the items differ from the records");
}

}  // namespace
}  // namespace quorvane::testing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvane::testing::CheckSource(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
