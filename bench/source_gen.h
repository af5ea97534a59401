// Deterministic BASIC source text for the benchmarks.
//
// Every generator uses its own fixed-seed PRNG and maps raw PRNG output to
// choices itself, so the same request yields the same bytes on any platform
// and standard library.
#ifndef QUORVANE_BENCH_SOURCE_GEN_H_
#define QUORVANE_BENCH_SOURCE_GEN_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::bench {

// Inputs built to stress one aspect of the extractor.
enum class HostileShape {
  LiteralsWithMarkers,  // one line of literals holding "REM" and "'"
  RemLiterals,          // one line of literals that are all "REM"
  ContinuedLines,       // one logical line over many "_"-continued lines
  LfLineEnds,           // realistic source with LF-only line ends
  TinyLines,            // many very short lines with several records each
};

inline constexpr std::array kHostileShapes = {
    HostileShape::LiteralsWithMarkers, HostileShape::RemLiterals, HostileShape::ContinuedLines,
    HostileShape::LfLineEnds,          HostileShape::TinyLines,
};

// Command-line name of the realistic source, which is not a hostile shape.
inline constexpr std::string_view kRealisticShapeName = "realistic";

// Ordinary DOS BASIC with CR LF line ends, about `bytes` long (it stops at
// the first line end at or past `bytes`).
std::string MakeRealisticSource(std::size_t bytes);

// About `bytes` of the given shape; never more than one line past `bytes`.
std::string MakeHostileSource(HostileShape shape, std::size_t bytes);

// The realistic source or a hostile shape by its command-line name;
// nullopt for any other name.
std::optional<std::string> MakeSource(std::string_view shape_name, std::size_t bytes);

// Command-line name of a hostile shape, e.g. "literals-with-markers".
std::string_view ShapeName(HostileShape shape);

// Inverse of ShapeName; nullopt for any other name, "realistic" included.
std::optional<HostileShape> ParseHostileShape(std::string_view name);

}  // namespace quorvane::bench

#endif  // QUORVANE_BENCH_SOURCE_GEN_H_
