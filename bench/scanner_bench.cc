// The scanner on the lines of generated sources, its records written to
// /dev/null through the extract buffer.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "basic/record_writer.h"
#include "basic/scanner.h"
#include "host/files.h"
#include "source_gen.h"

namespace quorvane::bench {
namespace {

constexpr std::size_t kSourceBytes = 16 * 1024 * 1024;

// The lines of a source with CR LF line ends, scanned as they are.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos;) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  if (!text.empty()) lines.push_back(text);
  return lines;
}

void ScanLines(benchmark::State& state, std::string_view shape) {
  // Lines may be read a block and two bytes past their end, as in the
  // reader's buffer.
  std::string text = MakeSource(shape, kSourceBytes).value();
  const std::size_t size = text.size();
  text.resize(size + kBlockReadSize);
  const std::vector<std::string_view> lines = SplitLines(std::string_view(text).substr(0, size));
  LineBytes line_bytes{{}, nullptr, text.data() + text.size()};
  const ScanRules rules{Syntax::kDos, true};
  ExtractFile extract;
  if (CreateExtract("/dev/null", extract) != 0) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  RecordWriter writer(extract);
  for (auto _ : state) {
    for (const std::string_view line : lines) {
      line_bytes.Text = line;
      ++writer.LineNumber;
      ScanLine(line_bytes, rules, writer);
    }
  }
  CloseExtract(extract);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

BENCHMARK_CAPTURE(ScanLines, realistic, "realistic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanLines, literals_with_markers, "literals-with-markers")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanLines, rem_literals, "rem-literals")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanLines, tiny, "tiny")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane::bench
