#include "source_gen.h"

#include <cstdint>
#include <span>
#include <utility>

namespace quorvane::bench {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";

// SplitMix64: tiny, fast and fully specified, so output is portable.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A value in [0, bound); the modulo bias is irrelevant for test data.
  std::size_t Below(std::size_t bound) { return Next() % bound; }

  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Below(N)];
  }

 private:
  std::uint64_t state_;
};

constexpr std::array<std::string_view, 32> kWords = {
    "hello", "world", "total", "name",  "value", "error", "file",  "press",
    "any",   "key",   "to",    "enter", "your",  "score", "level", "game",
    "over",  "ready", "data",  "line",  "count", "done",  "menu",  "save",
    "load",  "quit",  "disk",  "full",  "not",   "found", "retry", "the",
};

constexpr std::array<std::string_view, 4> kStringVars = {"A$", "B$", "NAME$",
                                                         "MSG$"};
constexpr std::array<std::string_view, 4> kNumberVars = {"X", "I", "N",
                                                         "COUNT"};
constexpr std::array<std::string_view, 10> kPlainCode = {
    "X = X + 1",      "FOR I = 1 TO 10", "NEXT I",          "GOSUB 100",
    "END IF",         "CLS",             "N = N * 2 - 1",   "RETURN",
    "WHILE N < 100",  "WEND",
};

// Appends realistic BASIC lines to one growing text.
class RealisticWriter {
 public:
  explicit RealisticWriter(std::string_view eol) : rng_(0x51A7E5EEDull), eol_(eol) {}

  std::string Write(std::size_t bytes) {
    text_.reserve(bytes + 256);
    while (text_.size() < bytes) WriteLine();
    return std::move(text_);
  }

 private:
  void WriteLine() {
    constexpr std::size_t kBlankLine = 15;
    const std::size_t kind = rng_.Below(16);
    if (kind != kBlankLine) {
      WriteLineStart();
      WriteStatement(kind);
    }
    EndLine();
  }

  // A line number on some lines, indentation on the others.
  void WriteLineStart() {
    if (rng_.Below(4) == 0) {
      line_number_ += 10;
      Append(std::to_string(line_number_));
      Append(" ");
    } else {
      Append(std::string_view("    ").substr(0, 2 * rng_.Below(3)));
    }
  }

  void WriteStatement(std::size_t kind) {
    switch (kind) {
      case 0: case 1: case 13: WritePrint(); break;
      case 2: WriteIfPrint(); break;
      case 3: case 4: WriteAssignWithComment(); break;
      case 5: WriteComment("REM "); break;
      case 6: WriteComment("' "); break;
      case 7: WriteCallWithComment(); break;
      case 8: case 9: Append(rng_.Pick(kPlainCode)); break;
      case 10: WriteSeveralLiterals(); break;
      case 11: WriteDoubledQuote(); break;
      case 12: WriteEmptyLiteralTest(); break;
      default: WriteContinuedPrint(); break;
    }
  }

  void WritePrint() {
    Append("PRINT ");
    Literal();
  }

  void WriteIfPrint() {
    Append("IF ");
    Append(rng_.Pick(kNumberVars));
    Append(" > 3 THEN PRINT ");
    Literal();
    Append("; ");
    Append(rng_.Pick(kNumberVars));
  }

  void WriteAssignWithComment() {
    Append(rng_.Pick(kStringVars));
    Append(" = ");
    Literal();
    Append(" + ");
    Append(rng_.Pick(kStringVars));
    Append(" ' ");
    Words(2 + rng_.Below(5));
  }

  // A line that is all comment, after the marker "REM " or "' ".
  void WriteComment(std::string_view marker) {
    Append(marker);
    Words(2 + rng_.Below(7));
  }

  void WriteCallWithComment() {
    Append("CALL Foo(1, 2) ' ");
    Words(1 + rng_.Below(5));
  }

  void WriteSeveralLiterals() {
    Append("PRINT ");
    Literal();
    for (std::size_t i = 1 + rng_.Below(2); i > 0; --i) {
      Append("; ");
      Literal();
    }
  }

  void WriteDoubledQuote() {
    Append("PRINT \"");
    Words(1 + rng_.Below(3));
    Append(" \"\"");
    Words(1 + rng_.Below(2));
    Append("\"\" ");
    Words(1 + rng_.Below(3));
    Append("\"");
  }

  void WriteEmptyLiteralTest() {
    Append("IF ");
    Append(rng_.Pick(kStringVars));
    Append(" = \"\" THEN RETURN");
  }

  // A PRINT spread over two or three physical lines joined by "_".
  void WriteContinuedPrint() {
    Append("PRINT ");
    for (std::size_t i = 1 + rng_.Below(2); i > 0; --i) {
      Literal();
      Append(" + _");
      EndLine();
      Append("  ");
    }
    Literal();
  }

  void Literal() {
    Append("\"");
    Words(1 + rng_.Below(6));
    Append("\"");
  }

  void Words(std::size_t count) {
    Append(rng_.Pick(kWords));
    for (; count > 1; --count) {
      Append(" ");
      Append(rng_.Pick(kWords));
    }
  }

  void EndLine() { Append(eol_); }
  void Append(std::string_view piece) { text_ += piece; }

  Rng rng_;
  std::string_view eol_;
  std::string text_;
  int line_number_ = 0;
};

std::string MakeRealistic(std::string_view eol, std::size_t bytes) {
  return RealisticWriter(eol).Write(bytes);
}

// `head`, then `pieces` in turn while they fit before `tail` within `bytes`,
// then `tail`.
std::string Repeat(std::string_view head,
                   std::span<const std::string_view> pieces,
                   std::string_view tail, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + head.size() + tail.size());
  text += head;
  for (std::size_t i = 0;; ++i) {
    const std::string_view piece = pieces[i % pieces.size()];
    if (text.size() + piece.size() + tail.size() > bytes) break;
    text += piece;
  }
  text += tail;
  return text;
}

constexpr std::array<std::string_view, 2> kMarkerPieces = {
    " + \"c ' d\"", " + \"a REM b\""};
constexpr std::array<std::string_view, 1> kRemPieces = {" + \"REM\""};
constexpr std::array<std::string_view, 1> kContinuedPieces = {
    "\"ab\" + _\r\n"};
constexpr std::array<std::string_view, 2> kTinyPieces = {
    "\"a\"\"b\"'c\r\n", "?\"x\";\"y\"\r\n"};

}  // namespace

std::string MakeRealisticSource(std::size_t bytes) {
  return MakeRealistic(kCrLf, bytes);
}

std::string MakeHostileSource(HostileShape shape, std::size_t bytes) {
  switch (shape) {
    case HostileShape::LiteralsWithMarkers:
      return Repeat("PRINT \"a REM b\"", kMarkerPieces, kCrLf, bytes);
    case HostileShape::RemLiterals:
      return Repeat("PRINT \"REM\"", kRemPieces, kCrLf, bytes);
    case HostileShape::ContinuedLines:
      return Repeat("PRINT ", kContinuedPieces, "\"ab\"\r\n", bytes);
    case HostileShape::LfLineEnds:
      return MakeRealistic(kLf, bytes);
    case HostileShape::TinyLines:
      return Repeat("", kTinyPieces, "", bytes);
  }
  return {};
}

std::optional<std::string> MakeSource(std::string_view shape_name, std::size_t bytes) {
  if (shape_name == kRealisticShapeName) return MakeRealisticSource(bytes);
  const auto shape = ParseHostileShape(shape_name);
  if (!shape) return std::nullopt;
  return MakeHostileSource(*shape, bytes);
}

std::string_view ShapeName(HostileShape shape) {
  switch (shape) {
    case HostileShape::LiteralsWithMarkers: return "literals-with-markers";
    case HostileShape::RemLiterals: return "rem-literals";
    case HostileShape::ContinuedLines: return "continued";
    case HostileShape::LfLineEnds: return "lf";
    case HostileShape::TinyLines: return "tiny";
  }
  return {};
}

std::optional<HostileShape> ParseHostileShape(std::string_view name) {
  for (HostileShape shape : kHostileShapes) {
    if (ShapeName(shape) == name) return shape;
  }
  return std::nullopt;
}

}  // namespace quorvane::bench
