#include "basic/line_loop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "basic/markers.h"
#include "scratch.h"

namespace quorvane {
namespace {

// A run state reading source bytes from a scratch file and writing its
// extract beside it, comments on.
class LoopTest : public ::testing::Test {
 protected:
  // Starts afresh on bytes, closing the files of an earlier call.
  void Open(const std::string& bytes) {
    CloseFiles();
    Written = ExtractFile();
    Dir.Write("src", bytes);
    SourceHandle = open((Dir / "src").c_str(), O_RDONLY);
    State.emplace(SourceInput(SourceHandle), Syntax::kDos, true);
    Written.Handle = open((Dir / "spl").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  ~LoopTest() override { CloseFiles(); }

  void CloseFiles() {
    if (SourceHandle >= 0) close(SourceHandle);
    SourceHandle = -1;
    CloseExtract(Written);
  }

  std::vector<Text> LogicalLines(const std::string& bytes) {
    Open(bytes);
    std::vector<Text> lines;
    while (!AtEndOfSource(State->Source)) {
      ReadLogicalLine(*State);
      lines.emplace_back(State->Line.Text);
    }
    return lines;
  }

  std::string Extract(const std::string& bytes) {
    Open(bytes);
    RunLineLoop(*State, Written);
    EXPECT_EQ(CloseExtract(Written), 0);
    return Dir.Read("spl");
  }

  testing::ScratchDir Dir;
  std::optional<SourceReading> State;
  ExtractFile Written;
  int SourceHandle = -1;
};

struct JoinCase {
  std::string Bytes;
  std::vector<Text> Lines;
};

TEST_F(LoopTest, JoinsContinuedLines) {
  const JoinCase cases[] = {
      {"A _\r\nB\r\n", {"A _B"}},
      {"A_\r\n\r\nB\r\n", {"A_B"}},
      {"A_ \r\nB\r\n", {"A_ ", "B"}},
      {"A_\r\n  B_\r\nC\r\nD\r\n", {"A_  B_C", "D"}},
      {"X\r\n\r\nY\r\n", {"X", "", "Y"}},
      {"' note_\r\nB\r\n", {"' note_B"}},
      {"A_\r\n", {"A_"}},
      {"A_\r\n\r\n", {"A_"}},
      {"A_\x1a"
       "B\r\n",
       {"A_"}},
      {"___", {"___"}},
      {"A_\nB\n", {"A_B"}},
  };
  for (const JoinCase& c : cases) {
    EXPECT_EQ(LogicalLines(c.Bytes), c.Lines) << c.Bytes;
  }
}

struct PlaceCase {
  std::string Bytes;  // the logical line asked about is the last one
  std::size_t Offset;
  std::int64_t Line;
  std::size_t Column;
};

TEST_F(LoopTest, PlacesABytePhysically) {
  const PlaceCase cases[] = {
      {"A\r\nB\r\n", 0, 2, 1},       {"A\r\nBC", 1, 2, 2},
      {"X\nA _\nB\n", 2, 2, 3},                               // the underscore, on the first line
      {"X\nA _\nBC\n", 4, 3, 2},                              // C, on the second line
      {"A_\r\n\r\nB\r\n", 2, 3, 1},                           // an empty line adds nothing
      {"A_\r\n\r\nB\r\n", 1, 1, 2},  {"A_\rB_\rC", 4, 3, 1},  // CR line ends; C
      {"A_\rB_\rC\rD_\rE", 2, 5, 1},                          // E, after a joined line
      {"A_\rB_\rC\rD", 0, 4, 1},                              // D, after a joined line
  };
  for (const PlaceCase& c : cases) {
    Open(c.Bytes);
    while (!AtEndOfSource(State->Source)) ReadLogicalLine(*State);
    const PhysicalPlace place = PlaceInSource(*State, c.Offset);
    EXPECT_EQ(place.Line, c.Line) << c.Bytes << " at " << c.Offset;
    EXPECT_EQ(place.Column, c.Column) << c.Bytes << " at " << c.Offset;
  }
}

TEST_F(LoopTest, NumbersLogicalLines) {
  EXPECT_EQ(Extract("'a_\r\n'b_\r\n'c\r\n\r\n'd\r\n"), "1: 'a_'b_'c\r\n3: 'd\r\n");
}

TEST_F(LoopTest, CountsLogicalAndPhysicalLinesQuietOrNot) {
  struct Case {
    std::string Bytes;
    std::int64_t Logical, Physical;
  };
  const std::string quiet_block(100, 'x');
  // Lines with a comment each, many blocks of them: the walk hands them out.
  std::string walked;
  for (int i = 0; i < 200; ++i) walked += "'a\r\n";
  const Case cases[] = {
      {"", 0, 0},
      {"A\r\nB\r\nC", 3, 3},
      {"A_\r\nB\r\n\"C\"\r\n", 2, 3},
      {"A_\r\n\r\nB_\r\nC\r\nD\r\n", 2, 5},
      {quiet_block + "\r\n" + quiet_block + "_\r\n" + quiet_block + "\r\n'x\r\n", 3, 4},
      {"A\nB\n\nC\n", 4, 4},
      {"A\r\r\n\nB\r", 3, 3},
      {walked, 200, 200},
      {walked + "A_\r\nB\r\n" + walked + "x\r\n" + walked, 602, 603},
  };
  for (const Case& c : cases) {
    Extract(c.Bytes);
    EXPECT_EQ(State->LineNumber, c.Logical) << ::testing::PrintToString(c.Bytes);
    EXPECT_EQ(State->PhysicalLineNumber, c.Physical) << ::testing::PrintToString(c.Bytes);
  }
}

TEST_F(LoopTest, JoinsAMillionContinuedLines) {
  std::string bytes;
  for (int i = 0; i < 1000000; ++i) bytes += "x_\r\n";
  bytes += "'end\r\n";
  EXPECT_EQ(LogicalLines(bytes).front().size(), 2000000u + 4);
}

}  // namespace
}  // namespace quorvane
