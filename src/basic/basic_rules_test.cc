#include "basic/basic_rules.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct CommentCase {
  std::string_view Line;
  Position Comment;  // from 1; 0: none
};

TEST(BasicRules, FindsTheCommentAsAnInterpreterReadsIt) {
  const CommentCase cases[] = {
      {"REM all of it", 1},
      {"10 REM numbered", 4},
      {"  20REM glued to the number", 5},
      {"X = 1: REM after a colon", 8},
      {"IF A THEN REM after THEN", 11},
      {"IF A THEN B ELSE REM after ELSE", 18},
      {"REM", 1},
      {"X = 1: rem", 8},
      {"X = 1: rEm mixed", 8},
      {"REM: a colon after it", 1},
      {"If regionx + remind + 1 = A THEN PRINT \"x\"", 0},  // REM inside a name
      {"increment = premium + 1", 0},
      {"RemoveWall x, y", 0},  // a name, unnumbered
      {"remaining = 5: REMAINS = 1", 0},
      {"511 REMEMBER THE TERMINATION", 5},  // a numbered line
      {"512 X = 1: REMARK HERE", 12},
      {"480 REM ENTERPRIZE'S POSITION", 5},  // the apostrophe is comment text
      {"PRINT \"it's\" ' and this", 14},     // an apostrophe in a literal
      {"PRINT \"REM\": X = 1", 0},
      {"PRINT \"open", 0},  // to the end of the line
      {"PRINT \"don't", 0},
      {"PRINT \"a\"; B$; \"c\" ' two literals before", 20},
      {"PRINT X REM", 0},  // REM as no statement
      {"X.REM = 1", 0},
      {"REM_X = 1", 0},
      {"x = 1 'REM", 7},
  };
  for (const CommentCase& c : cases) EXPECT_EQ(BasicCommentStart(c.Line), c.Comment) << c.Line;
}

TEST(BasicRules, ALineReadInPiecesReadsAsAWhole) {
  const std::string_view line = "10 PRINT \"a:_\" _: REM x_";
  for (std::size_t cut = 0; cut <= line.size(); ++cut) {
    BasicReading reading;
    ReadAsBasic(line.substr(0, cut), reading);
    if (reading.Comment == 0) ReadAsBasic(line, reading);
    EXPECT_EQ(reading.Comment, 19u) << cut;
  }
}

}  // namespace
}  // namespace quorvane
