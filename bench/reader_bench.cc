// The source reader on generated sources read from a file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "basic/markers.h"
#include "basic/source_reader.h"
#include "host/files.h"
#include "source_gen.h"
#include "text/block_masks.h"

namespace quorvane::bench {
namespace {

constexpr std::size_t kSourceBytes = 16 * 1024 * 1024;

// A generated source in the temporary folder while a benchmark runs, so
// that it is read from the page cache as a real source would be.
class TemporarySource {
 public:
  explicit TemporarySource(std::string_view shape)
      : Path_(std::filesystem::temp_directory_path() /
              ("quorvane-bench-" + std::to_string(std::random_device()()) + ".bas")) {
    const std::string text = MakeSource(shape, kSourceBytes).value();
    std::ofstream(Path_, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    Size_ = text.size();
  }
  ~TemporarySource() { std::filesystem::remove(Path_); }
  TemporarySource(const TemporarySource&) = delete;
  TemporarySource& operator=(const TemporarySource&) = delete;

  Text path() const { return Path_.string(); }
  std::size_t size() const { return Size_; }

 private:
  std::filesystem::path Path_;
  std::size_t Size_ = 0;
};

void ReadPhysicalLines(benchmark::State& state, std::string_view shape) {
  const TemporarySource source(shape);
  for (auto _ : state) {
    SourceFile file;
    if (OpenSource(source.path(), file) != 0) {
      state.SkipWithError("cannot open the generated source");
      return;
    }
    SourceStream stream = SourceOf(file.Handle, kMarkerPattern);
    while (!AtEndOfSource(stream)) benchmark::DoNotOptimize(ReadPhysicalLine(stream));
    CloseSource(file);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

BENCHMARK_CAPTURE(ReadPhysicalLines, realistic, "realistic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPhysicalLines, lf, "lf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPhysicalLines, continued, "continued")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPhysicalLines, one_long_line, "literals-with-markers")
    ->Unit(benchmark::kMillisecond);

// The block classifier alone on each path, over realistic source in memory.
void ClassifyRealisticBlocks(benchmark::State& state, BlockClassifier classifier) {
  if (classifier == BlockClassifier::kVector &&
      FastestBlockClassifier() != BlockClassifier::kVector) {
    state.SkipWithError("this processor has no AVX2");
    return;
  }
  std::string text = MakeSource("realistic", kSourceBytes).value();
  const std::size_t blocks = text.size() / kBlockSize;
  text.resize(text.size() + kBlockReadSize);
  std::vector<BlockMasks> masks(blocks);
  for (auto _ : state) {
    ClassifyBlocks(classifier, text.data(), blocks, '\r', kMarkerPattern, masks.data());
    benchmark::DoNotOptimize(masks.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * blocks * kBlockSize));
}

BENCHMARK_CAPTURE(ClassifyRealisticBlocks, vector, BlockClassifier::kVector)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClassifyRealisticBlocks, portable, BlockClassifier::kPortable)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClassifyRealisticBlocks, bytes, BlockClassifier::kBytes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane::bench
