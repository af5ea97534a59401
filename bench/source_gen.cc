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
  explicit Rng(std::uint64_t seed) : State_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (State_ += 0x9E3779B97F4A7C15ull);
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
  std::uint64_t State_;
};

constexpr std::array<std::string_view, 64> kWords = {
    "the",     "of",      "a",      "to",     "your",     "is",      "and",      "not",
    "file",    "name",    "enter",  "press",  "any",      "key",     "continue", "error",
    "disk",    "drive",   "ready",  "total",  "score",    "player",  "game",     "over",
    "level",   "menu",    "choice", "number", "value",    "between", "record",   "found",
    "printer", "paper",   "insert", "load",   "save",     "quit",    "again",    "invalid",
    "account", "balance", "amount", "date",   "customer", "invoice", "report",   "page",
    "line",    "screen",  "colour", "sound",  "memory",   "free",    "bytes",    "please",
    "wait",    "done",    "data",   "input",  "output",   "yes",     "no",       "help",
};

constexpr std::array<std::string_view, 16> kTitles = {
    "Address book", "Lunar lander", "Loan calculator", "Stock control",
    "Hangman",      "Star trek",    "Disk catalogue",  "Mailing labels",
    "Biorhythm",    "Checkbook",    "Maze runner",     "Invoice printer",
    "Quiz master",  "Recipe file",  "Sound editor",    "Tide tables",
};

constexpr std::array<std::string_view, 8> kAuthors = {
    "J. Smith", "M. Keller", "A. Novak", "R. Diaz", "T. Berg", "K. Osei", "L. Moreau", "P. Sato",
};

constexpr std::array<std::string_view, 8> kStringVars = {
    "A$", "B$", "NAME$", "MSG$", "F$", "ANSWER$", "TITLE$", "K$",
};
constexpr std::array<std::string_view, 12> kNumberVars = {
    "X", "Y", "I", "J", "N", "COUNT", "TOTAL", "ROW", "COL", "SCORE", "PRICE", "QTY",
};
// Plain statements with nothing to extract, as most lines of a program are.
constexpr std::array<std::string_view, 32> kPlainCode = {
    "X = X + 1",
    "FOR I = 1 TO N",
    "NEXT I",
    "GOSUB 1000",
    "END IF",
    "CLS",
    "N = N * 2 - 1",
    "RETURN",
    "WHILE N < 100",
    "WEND",
    "ROW = ROW + 1: COL = 1",
    "IF X > MAXX THEN X = MAXX",
    "TOTAL = TOTAL + PRICE(I) * QTY(I)",
    "FOR J = 1 TO 10: NEXT J",
    "LOCATE ROW, COL",
    "COLOR 15, 1",
    "DIM SHARED SCORE(10), NAMES$(10)",
    "Y = INT(RND * 6) + 1",
    "SELECT CASE CHOICE",
    "END SELECT",
    "DO WHILE INKEY$ = \"\": LOOP",
    "CLOSE #1",
    "IF COUNT = 0 THEN EXIT SUB",
    "SCREEN 0: WIDTH 80",
    "IF ROW > 20 AND COL < 40 THEN GOSUB 2000 ELSE GOSUB 3000",
    "FOR K = 1 TO LEN(A$): C = ASC(MID$(A$, K, 1)): NEXT K",
    "LINE (X1, Y1)-(X2, Y2), 14, BF",
    "CALL DrawBox(10, 5, 70, 20, BORDERCOLOUR)",
    "IF BALANCE < 0 THEN OVERDRAWN = -1: GOTO 500",
    "GET #1, RECNO, CUSTOMER",
    "VX = VX + AX * DT: VY = VY + (AY - GRAVITY) * DT",
    "SUB DrawBox (X1, Y1, X2, Y2, C)",
};
// Code in which a comment marker stands inside a longer word.
constexpr std::array<std::string_view, 4> kWordsHoldingRem = {
    "PREMIUM = PREMIUM * 1.05",
    "REMAINDER = N MOD 7",
    "GOSUB REMOVEITEM",
    "LET LOREM = 0",
};

// Writes whole programs, one after another, as a collection of real BASIC
// sources concatenated would look: a header of comments, code, menus and
// prompts, DATA lines, comments beside the code and now and then a
// statement continued over two lines.
class ProgramWriter {
 public:
  explicit ProgramWriter(std::string_view eol) : Rng_(0x51A7E5EEDull), Eol_(eol) {}

  std::string Write(std::size_t bytes) {
    Text_.reserve(bytes + 256);
    while (Text_.size() < bytes) WriteProgram(bytes);
    return std::move(Text_);
  }

 private:
  void WriteProgram(std::size_t bytes) {
    Numbered_ = Rng_.Below(3) == 0;
    LineNumber_ = 0;
    WriteHeader();
    for (std::size_t n = 200 + Rng_.Below(3000); n > 0 && Text_.size() < bytes; --n) {
      WriteLine();
    }
    Line();
    Append("END");
    EndLine();
  }

  void WriteHeader() {
    Line();
    Append("REM ");
    Append(Rng_.Pick(kTitles));
    Append(" - version ");
    Append(std::to_string(1 + Rng_.Below(4)));
    Append(".");
    Append(std::to_string(Rng_.Below(10)));
    EndLine();
    Line();
    Append("REM by ");
    Append(Rng_.Pick(kAuthors));
    Append(", 19");
    Append(std::to_string(80 + Rng_.Below(15)));
    EndLine();
    for (std::size_t n = Rng_.Below(4); n > 0; --n) {
      Line();
      Append("' ");
      Words(3 + Rng_.Below(8));
      EndLine();
    }
  }

  void WriteLine() {
    const std::size_t kind = Rng_.Below(76);
    if (kind < 2) {  // a blank line, without a line number
      EndLine();
      return;
    }
    Line();
    if (kind < 49) {
      Append(Rng_.Pick(kPlainCode));
    } else if (kind < 57) {
      WritePrint();
    } else if (kind < 61) {
      WriteCodeWithComment();
    } else if (kind < 65) {
      WriteComment();
    } else if (kind < 67) {
      WriteInput();
    } else if (kind < 69) {
      WriteLocatePrint();
    } else if (kind < 70) {
      WriteData();
    } else if (kind < 71) {
      WriteIfPrint();
    } else if (kind < 72) {
      WriteAssignLiteral();
    } else if (kind < 73) {
      Append(Rng_.Pick(kWordsHoldingRem));
    } else if (kind < 74) {
      WriteCase();
    } else if (kind < 75) {
      WriteEmptyLiteralTest();
    } else {
      WriteContinuedPrint();
    }
    EndLine();
  }

  // A line number in an old-style program, indentation in the others.
  void Line() {
    if (Numbered_) {
      LineNumber_ += 10;
      Append(std::to_string(LineNumber_));
      Append(" ");
    } else {
      Append(std::string_view("        ").substr(0, 2 * Rng_.Below(4)));
    }
  }

  void WritePrint() {
    Append(Rng_.Below(4) == 0 ? "? " : "PRINT ");
    Literal();
    if (Rng_.Below(3) == 0) {
      Append("; ");
      Append(Rng_.Pick(kNumberVars));
    }
  }

  void WriteCodeWithComment() {
    Append(Rng_.Pick(kPlainCode));
    Append(Rng_.Below(3) == 0 ? "  REM " : "  ' ");
    Words(2 + Rng_.Below(5));
  }

  void WriteComment() {
    Append(Rng_.Below(2) == 0 ? "REM " : "' ");
    Words(2 + Rng_.Below(9));
  }

  void WriteInput() {
    Append("INPUT ");
    Literal();
    Append("; ");
    Append(Rng_.Pick(kStringVars));
  }

  void WriteLocatePrint() {
    Append("LOCATE ");
    Append(std::to_string(1 + Rng_.Below(24)));
    Append(", ");
    Append(std::to_string(1 + Rng_.Below(60)));
    Append(": PRINT ");
    Literal();
  }

  void WriteData() {
    Append("DATA ");
    for (std::size_t n = 1 + Rng_.Below(3); n > 0; --n) {
      Append("\"");
      Words(1 + Rng_.Below(2));
      Append("\", ");
      Append(std::to_string(Rng_.Below(1000)));
      if (n > 1) Append(", ");
    }
  }

  void WriteIfPrint() {
    Append("IF ");
    Append(Rng_.Pick(kNumberVars));
    Append(" > ");
    Append(std::to_string(Rng_.Below(100)));
    Append(" THEN PRINT ");
    Literal();
  }

  void WriteAssignLiteral() {
    Append(Rng_.Pick(kStringVars));
    Append(" = ");
    Literal();
    if (Rng_.Below(2) == 0) {
      Append(" + ");
      Append(Rng_.Pick(kStringVars));
    }
  }

  void WriteCase() {
    Append("CASE ");
    Append(std::to_string(1 + Rng_.Below(9)));
    Append(": PRINT ");
    Literal();
  }

  void WriteEmptyLiteralTest() {
    Append("IF ");
    Append(Rng_.Pick(kStringVars));
    Append(" = \"\" THEN RETURN");
  }

  // A PRINT spread over two physical lines joined by "_".
  void WriteContinuedPrint() {
    Append("PRINT ");
    Literal();
    Append("; _");
    EndLine();
    Append("      ");
    Literal();
  }

  void Literal() {
    Append("\"");
    Words(1 + Rng_.Below(6));
    if (Rng_.Below(3) == 0) Append(Rng_.Below(2) == 0 ? ": " : "?");
    Append("\"");
  }

  void Words(std::size_t count) {
    Append(Rng_.Pick(kWords));
    for (; count > 1; --count) {
      Append(" ");
      Append(Rng_.Pick(kWords));
    }
  }

  void EndLine() { Append(Eol_); }
  void Append(std::string_view piece) { Text_ += piece; }

  Rng Rng_;
  std::string_view Eol_;
  std::string Text_;
  bool Numbered_ = false;
  int LineNumber_ = 0;
};

std::string MakeRealistic(std::string_view eol, std::size_t bytes) {
  return ProgramWriter(eol).Write(bytes);
}

// `head`, then `pieces` in turn while they fit before `tail` within `bytes`,
// then `tail`.
std::string Repeat(std::string_view head, std::span<const std::string_view> pieces,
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

constexpr std::array<std::string_view, 2> kMarkerPieces = {" + \"c ' d\"", " + \"a REM b\""};
constexpr std::array<std::string_view, 1> kRemPieces = {" + \"REM\""};
constexpr std::array<std::string_view, 1> kContinuedPieces = {"\"ab\" + _\r\n"};
constexpr std::array<std::string_view, 2> kTinyPieces = {"\"a\"\"b\"'c\r\n", "?\"x\";\"y\"\r\n"};

}  // namespace

std::string MakeRealisticSource(std::size_t bytes) { return MakeRealistic(kCrLf, bytes); }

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
    case HostileShape::LiteralsWithMarkers:
      return "literals-with-markers";
    case HostileShape::RemLiterals:
      return "rem-literals";
    case HostileShape::ContinuedLines:
      return "continued";
    case HostileShape::LfLineEnds:
      return "lf";
    case HostileShape::TinyLines:
      return "tiny";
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
