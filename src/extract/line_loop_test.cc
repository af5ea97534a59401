#include "extract/line_loop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "extract/markers.h"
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
    state_ = ScanState();
    dir_.Write("src", bytes);
    state_.Comments = true;
    source_handle_ = open((dir_ / "src").c_str(), O_RDONLY);
    state_.Source = SourceOf(source_handle_, kMarkerPattern);
    state_.Extract.handle = open((dir_ / "spl").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  ~LoopTest() override { CloseFiles(); }

  void CloseFiles() {
    if (source_handle_ >= 0) close(source_handle_);
    source_handle_ = -1;
    CloseExtract(state_.Extract);
  }

  std::vector<Text> LogicalLines(const std::string& bytes) {
    Open(bytes);
    std::vector<Text> lines;
    while (!AtEndOfSource(state_.Source)) {
      ReadLogicalLine(state_);
      lines.emplace_back(state_.LogicalLine);
    }
    return lines;
  }

  std::string Extract(const std::string& bytes) {
    Open(bytes);
    RunLineLoop(state_);
    EXPECT_EQ(CloseExtract(state_.Extract), 0);
    return dir_.Read("spl");
  }

  testing::ScratchDir dir_;
  ScanState state_;
  int source_handle_ = -1;
};

struct JoinCase {
  std::string bytes;
  std::vector<Text> lines;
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
      {"A_\x1a" "B\r\n", {"A_"}},
      {"___", {"___"}},
      {"A_\nB\n", {"A_B"}},
  };
  for (const JoinCase& c : cases) {
    EXPECT_EQ(LogicalLines(c.bytes), c.lines) << c.bytes;
  }
}

struct PlaceCase {
  std::string bytes;  // the logical line asked about is the last one
  std::size_t offset;
  std::int64_t line;
  std::size_t column;
};

TEST_F(LoopTest, PlacesABytePhysically) {
  const PlaceCase cases[] = {
      {"A\r\nB\r\n", 0, 2, 1},
      {"A\r\nBC", 1, 2, 2},
      {"X\nA _\nB\n", 2, 2, 3},        // the underscore, on the first line
      {"X\nA _\nBC\n", 4, 3, 2},       // C, on the second line
      {"A_\r\n\r\nB\r\n", 2, 3, 1},   // an empty line adds nothing
      {"A_\r\n\r\nB\r\n", 1, 1, 2},
      {"A_\rB_\rC", 4, 3, 1},          // CR line ends; C
      {"A_\rB_\rC\rD_\rE", 2, 5, 1},  // E, after a joined line
      {"A_\rB_\rC\rD", 0, 4, 1},       // D, after a joined line
  };
  for (const PlaceCase& c : cases) {
    Open(c.bytes);
    while (!AtEndOfSource(state_.Source)) ReadLogicalLine(state_);
    const PhysicalPlace place = PlaceInSource(state_, c.offset);
    EXPECT_EQ(place.line, c.line) << c.bytes << " at " << c.offset;
    EXPECT_EQ(place.column, c.column) << c.bytes << " at " << c.offset;
  }
}

TEST_F(LoopTest, NumbersLogicalLines) {
  EXPECT_EQ(Extract("'a_\r\n'b_\r\n'c\r\n\r\n'd\r\n"),
            "1: 'a_'b_'c\r\n3: 'd\r\n");
}

TEST_F(LoopTest, CountsLogicalAndPhysicalLinesQuietOrNot) {
  struct Case {
    std::string bytes;
    std::int64_t logical, physical;
  };
  const std::string quiet_block(100, 'x');
  const Case cases[] = {
      {"", 0, 0},
      {"A\r\nB\r\nC", 3, 3},
      {"A_\r\nB\r\n\"C\"\r\n", 2, 3},
      {"A_\r\n\r\nB_\r\nC\r\nD\r\n", 2, 5},
      {quiet_block + "\r\n" + quiet_block + "_\r\n" + quiet_block + "\r\n'x\r\n", 3, 4},
      {"A\nB\n\nC\n", 4, 4},
      {"A\r\r\n\nB\r", 3, 3},
  };
  for (const Case& c : cases) {
    Extract(c.bytes);
    EXPECT_EQ(state_.LineNumber, c.logical) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(state_.PhysicalLineNumber, c.physical) << ::testing::PrintToString(c.bytes);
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
