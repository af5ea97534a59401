#include "basic/scanner.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <vector>

#include "basic/item_batches.h"
#include "basic/line_loop.h"
#include "basic/record_writer.h"
#include "scratch.h"
#include "text/decimal.h"
#include "text/padded_text.h"

namespace quorvane {
namespace {

using namespace std::string_literals;

// Puts line in padded and returns it as the line loop hands it to the
// scanner: the bytes past it may be read, and are zeros.
LineBytes PutLine(PaddedText& padded, std::string_view line) {
  padded.Clear();
  padded.Append(line);
  padded.Seal();
  return {padded.View(), nullptr, padded.ReadableEnd()};
}

// The records of one logical line, CR LF and all.
std::string Scan(const Text& line, bool comments, std::int64_t number = 7) {
  testing::ScratchDir dir;
  PaddedText padded;
  const LineBytes bytes = PutLine(padded, line);
  ExtractFile written;
  written.Handle = open((dir / "spl").c_str(), O_WRONLY | O_CREAT, 0644);
  RecordWriter writer(written);
  writer.LineNumber = number;
  ScanLine(bytes, {Syntax::kDos, comments}, writer);
  EXPECT_EQ(CloseExtract(written), 0);
  return dir.Read("spl");
}

struct ScanCase {
  Text Line;
  std::string Literals;  // the literal records, each ended by CR LF
  std::string Comment;   // the comment record with the switch on, or empty
};

const ScanCase kCases[] = {
    {R"(PRINT "a"; "b")", "7: \"a\"\r\n7: \"b\"\r\n", ""},
    {R"(PRINT "")", "", ""},
    {R"(PRINT "it's")", "7: \"it's\"\r\n", ""},
    {R"(PRINT "it's" ' note)", "7: \"it's\"\r\n", "7: ' note\r\n"},
    {R"(PRINT "abc ' note)", "7: \"abc \"\r\n", "7: ' note\r\n"},
    {"X = 1 '", "", ""},
    {"X = 1 REM", "", "7: REM\r\n"},
    {R"(PREMIUM = 1: PRINT "x")", "", "7: REMIUM = 1: PRINT \"x\"\r\n"},
    {R"(' He said "hi")", "", "7: ' He said \"hi\"\r\n"},
    {R"(PRINT "REMOVE")", "7: \"REMOVE\"\r\n", ""},
    {R"(rem say "hi")", "", "7: rem say \"hi\"\r\n"},
    {R"(REM say "hi" it's)", "7: \"hi\"\r\n", "7: 's\r\n"},
    {R"(A$ = "He said ""hi""")", "7: \"He said \"\r\n7: \"hi\"\r\n", ""},
    {R"(PRINT "a'b" + "c'd")", "7: \"a'b\"\r\n7: \"c'd\"\r\n", ""},
    {R"(X = 1 ' a "q" b)", "", "7: ' a \"q\" b\r\n"},
    // An unclosed literal on a line without a marker keeps its last byte.
    {R"(PRINT "abc)", "7: \"abc\"\r\n", ""},
    {R"(PRINT ")", "", ""},
    {R"(PRINT "x" ")", "7: \"x\"\r\n", ""},
    // An unclosed literal that holds a marker ends at it.
    {R"(PRINT "it's)", "7: \"it\"\r\n", "7: 's\r\n"},
    {R"(PRINT "a REM b" + "c" REM d)", "7: \"a REM b\"\r\n7: \"c\"\r\n", "7: REM d\r\n"},
    {R"(PRINT "x rem" 'c)", "7: \"x rem\"\r\n", "7: 'c\r\n"},
    {"", "", ""},
    {"PRINT \"a\0\r\n\x1a\xff\""s, "7: \"a\0\r\n\x1a\xff\"\r\n"s, ""},
};

TEST(ScanLine, LiteralsAndComments) {
  for (const ScanCase& c : kCases) {
    EXPECT_EQ(Scan(c.Line, false), c.Literals) << c.Line;
    EXPECT_EQ(Scan(c.Line, true), c.Literals + c.Comment) << c.Line << " with comments";
  }
}

// The records rebuilt from the items alone.
std::string RecordsOfItems(const Text& line, bool comments) {
  PaddedText padded;
  const LineBytes bytes = PutLine(padded, line);
  LineItems items;
  ScanLine(bytes, {Syntax::kDos, comments}, items);
  std::string records;
  for (const LineItem& item : items.Items) {
    const std::string_view text = bytes.Text.substr(item.Offset, item.Length);
    records += item.Comment ? "7: " + Text(text) + "\r\n" : "7: \"" + Text(text) + "\"\r\n";
  }
  return records;
}

TEST(ScanLine, ItemsAreTheRecords) {
  for (const ScanCase& c : kCases) {
    EXPECT_EQ(RecordsOfItems(c.Line, false), c.Literals) << c.Line;
    EXPECT_EQ(RecordsOfItems(c.Line, true), c.Literals + c.Comment) << c.Line << " with comments";
  }
}

TEST(ScanLine, RecordStartsWithTheBareLineNumber) {
  EXPECT_EQ(Scan(R"(PRINT "hello")", false, 1), "1: \"hello\"\r\n");
  EXPECT_EQ(Scan(R"(PRINT "hello")", false, 40000), "40000: \"hello\"\r\n");
}

TEST(ScanLine, RecordHeadsFollowTheLineNumbersOfOneRun) {
  // The numbers go up one by one and carry into more digits, skip lines
  // without records, jump, and go back, all on one writer; the records
  // fill the extract buffer several times over.
  std::vector<std::int64_t> numbers;
  for (std::int64_t n = 1; n <= 120000; ++n) numbers.push_back(n);
  for (std::int64_t n : {120002, 120018, 120035, 999999, 1000000, 1000016, 5, -3, 0, 1}) {
    numbers.push_back(n);
  }
  testing::ScratchDir dir;
  ExtractFile written;
  written.Handle = open((dir / "spl").c_str(), O_WRONLY | O_CREAT, 0644);
  RecordWriter writer(written);
  std::string expected;
  PaddedText padded;
  for (const std::int64_t number : numbers) {
    writer.LineNumber = number;
    ScanLine(PutLine(padded, "PRINT \"x\" ' y"), {Syntax::kDos, true}, writer);
    expected += NumberText(number) + ": \"x\"\r\n" + NumberText(number) + ": ' y\r\n";
  }
  EXPECT_EQ(CloseExtract(written), 0);
  EXPECT_EQ(dir.Read("spl"), expected);
}

TEST(ScanLine, LongLiteralAndCommentAreWhole) {
  const Text body(1100000, 'w');  // longer than the extract buffer
  EXPECT_EQ(Scan("PRINT \"" + body + "\" ' " + body, true),
            "7: \"" + body + "\"\r\n7: ' " + body + "\r\n");
}

TEST(ScanLine, ManyMarkedLiteralsOnOneLine) {
  Text line = "PRINT ";
  std::string records;
  for (int i = 0; i < 2000; ++i) {
    line += "\"a REM b\" + \"c ' d\" + ";
    records += "7: \"a REM b\"\r\n7: \"c ' d\"\r\n";
  }
  EXPECT_EQ(Scan(line + "' end", true), records + "7: ' end\r\n");
}

// A line read in batches gives the items a whole scan does, and the
// batches count the items before them: with a comment after 4,000 marked
// literals (whose markers move the code end in either reading), and with
// exactly a batch of literals.
TEST(ScanLine, BatchesOfItemsAreTheWholeLinesItems) {
  Text marked = "PRINT ";
  for (int i = 0; i < 2000; ++i) marked += "\"a REM b\" + \"c ' d\" + ";
  Text full = "PRINT \"x\"";
  for (std::size_t i = 1; i < kItemsAtATime; ++i) full += ";\"x\"";
  for (const Syntax reading : {Syntax::kDos, Syntax::kBasic}) {
    for (const Text& line : {marked + "' end", full, full + " REM end"}) {
      PaddedText padded;
      const LineBytes bytes = PutLine(padded, line);
      LineItems whole;
      const Position comment_at = ScanLine(bytes, {reading, true}, whole);
      // As the line loop hands the line to a reader of batches.
      SourceReading state(SourceInput(padded.View()), reading, true);
      ASSERT_TRUE(NextEveryLogicalLine(state));
      ASSERT_EQ(state.Line.Text, line);
      ItemBatches batches;
      batches.Start(state);
      std::vector<LineItem> batched;
      do {
        EXPECT_LE(batches.Items.size(), kItemsAtATime);
        EXPECT_EQ(batches.ItemsBefore, batched.size());
        batched.insert(batched.end(), batches.Items.begin(), batches.Items.end());
      } while (batches.Next(state));
      ASSERT_EQ(batched.size(), whole.Items.size()) << line.substr(0, 40);
      for (std::size_t i = 0; i < batched.size(); ++i) {
        EXPECT_EQ(batched[i].Offset, whole.Items[i].Offset);
        EXPECT_EQ(batched[i].Length, whole.Items[i].Length);
        EXPECT_EQ(batched[i].Comment, whole.Items[i].Comment);
      }
      EXPECT_EQ(batches.CommentAt, comment_at);
      EXPECT_FALSE(batches.Next(state));
    }
  }
}

}  // namespace
}  // namespace quorvane
