/*
 * Tests the edits of a source's text by making them and then reading the old and new source side
 * by side to see that only the edited bytes changed. One table of cases drives two paths: edits
 * held in memory, and the same edits kept in a spill file and applied from one file to another,
 * which must give the same bytes and the same verdict. The remaining tests cover how bytes are
 * split into lines, edits that cannot be placed, replacements refused before they are made, and
 * encoding into a code page.
 */
#include "basic/text_edits.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "basic/edit_spill.h"
#include "basic/streamed_edits.h"

namespace quorvane {
namespace {

// An edit must be one that can be made even where Same is false, since the tests assert that it
// applies before they look at the proof. Edits stand in the order of the source, and columns count
// bytes.
struct EditCase {
  const char* What;
  std::string Source;
  std::vector<TextEdit> Edits;
  std::string Edited;
  bool Same;                        // whether it reads as the source, but for the edits
  Syntax Reading = Syntax::kBasic;  // whose lines the edits' are
};

const EditCase kEditCases[] = {
    {"CR LF lines",
     "X = 1\r\nPRINT \"teh\"  \r\n",
     {{2, 8, 3, "the"}},
     "X = 1\r\nPRINT \"the\"  \r\n",
     true},
    {"LF lines, a longer word",
     "X = 1\nPRINT \"teh\"\n",
     {{2, 8, 3, "thee"}},
     "X = 1\nPRINT \"thee\"\n",
     true},
    {"CR lines, a lone LF as line data, byte 26 and what follows",
     "A\rPRINT \"a\nteh\"\r\x1A\r\n\"x",
     {{2, 10, 3, "the"}},
     "A\rPRINT \"a\nthe\"\r\x1A\r\n\"x",
     true},
    {"the same in the DOS reading",
     "A\rPRINT \"a\nteh\"\r\x1A\r\n\"x",
     {{2, 10, 3, "the"}},
     "A\rPRINT \"a\nthe\"\r\x1A\r\n\"x",
     true,
     Syntax::kDos},
    {"a literal after byte 26, which the BASIC reading reads",
     "PRINT \"teh\"\r\n\x1A PRINT \"teh\"\r\n",
     {{1, 8, 3, "the"}, {2, 10, 3, "the"}},
     "PRINT \"the\"\r\n\x1A PRINT \"the\"\r\n",
     true},
    {"a CR after byte 26 only: the readings' lines differ",
     "X = 1\nPRINT \"teh\"\n\x1A\r\n",
     {{1, 14, 3, "the"}},
     "X = 1\nPRINT \"the\"\n\x1A\r\n",
     true},
    {"byte 26 made into code by an edit after it",
     "PRINT \"teh\"\r\n\x1A PRINT \"teh\"\r\n",
     {{2, 10, 3, "a\"b"}},
     "PRINT \"teh\"\r\n\x1A PRINT \"a\"b\"\r\n",
     false},
    {"two edits on a continued line",
     "PRINT \"teh \" + _\r\n  \"teh\" ' teh\r\n",
     {{1, 8, 3, "the"}, {2, 4, 3, "a"}, {2, 11, 3, "the"}},
     "PRINT \"the \" + _\r\n  \"a\" ' the\r\n",
     true},
    {"an edit in the code", "teh = 1\r\n", {{1, 1, 3, "the"}}, "the = 1\r\n", false},
    {"an apostrophe in a literal that is not closed",
     "PRINT \"see teh\r\n",
     {{1, 12, 3, "it's"}},
     "PRINT \"see it's\r\n",
     false},
    {"REM there", "PRINT \"see teh\r\n", {{1, 12, 3, "remedy"}}, "PRINT \"see remedy\r\n", false},
    {"but an apostrophe in a closed literal",
     "PRINT \"teh\" ' x\r\n",
     {{1, 8, 3, "it's"}},
     "PRINT \"it's\" ' x\r\n",
     true},
    {"a continuation mark made",
     "PRINT \"teh\r\nX = 1\r\n",
     {{1, 8, 3, "the_"}},
     "PRINT \"the_\r\nX = 1\r\n",
     false},
};

TEST(TextEdits, AreMadeAndVerified) {
  for (const EditCase& test : kEditCases) {
    Text edited;
    ASSERT_TRUE(ApplyEdits(test.Source, test.Reading, test.Edits, edited)) << test.What;
    EXPECT_EQ(edited, test.Edited) << test.What;
    // Starts as the opposite of what is expected, so that a verdict left unset cannot pass.
    bool same = !test.Same;
    ASSERT_EQ(VerifyEdits(test.Source, edited, test.Reading, test.Edits, same), 0) << test.What;
    EXPECT_EQ(same, test.Same) << test.What;
  }
}

SpilledEdit Spilled(const TextEdit& edit, std::string_view wrong, std::string_view right) {
  SpilledEdit spilled;
  spilled.Edit = edit;
  spilled.Wrong = wrong;
  spilled.Right = right;
  return spilled;
}

// A file that holds bytes, removed when the test ends.
struct BytesFile {
  // The flush is needed because the tests read through the descriptor, which does not see bytes
  // still in the stream's buffer.
  explicit BytesFile(std::string_view bytes) : File(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), File);
    std::fflush(File);
  }
  ~BytesFile() { std::fclose(File); }
  int Handle() const { return fileno(File); }
  // Reads by its own offset, so it starts at byte 0 wherever writing left the handle, and does not
  // move it.
  std::string Read() const {
    std::string bytes;
    char chunk[4096];
    for (off_t at = 0;;) {
      const ssize_t got = pread(Handle(), chunk, sizeof chunk, at);
      if (got <= 0) return bytes;
      bytes.append(chunk, static_cast<std::size_t>(got));
      at += got;
    }
  }
  std::FILE* File;
};

// The edits made as the files are read, kept in a spill file, give what
// they give held in memory, or say they cannot (the readings' lines differ).
TEST(TextEdits, StreamedAsHeld) {
  for (const EditCase& test : kEditCases) {
    const BytesFile source(test.Source);
    EditSurvey survey;
    ASSERT_EQ(SurveyForEdits(source.Handle(), survey), 0);
    EXPECT_EQ(survey.InUtf8, WrittenInUtf8(test.Source)) << test.What;
    EditSpill spill;
    ASSERT_EQ(spill.Create(), 0);
    for (const TextEdit& edit : test.Edits) ASSERT_EQ(spill.Add(Spilled(edit, "w", "r")), 0);
    const BytesFile edited("");
    ASSERT_EQ(spill.Rewind(), 0);
    SpilledFeed all(spill, spill.Count());
    bool applied = false;
    std::size_t dos_edits = 0;
    ASSERT_EQ(ApplyFedEdits(source.Handle(), survey, test.Reading, all, edited.Handle(), applied,
                            dos_edits),
              0);
    ASSERT_TRUE(applied) << test.What;
    EXPECT_EQ(edited.Read(), test.Edited) << test.What;
    // With a CR after byte 26 only, the same line and column would mean different bytes in the two
    // readings, so the streamed proof is not asked for and only the new bytes are compared.
    if (!ReadingsShareLines(survey)) continue;
    bool same = true;
    for (const Syntax each : {Syntax::kDos, Syntax::kBasic}) {
      ASSERT_EQ(spill.Rewind(), 0);
      // The DOS reading sees only the edits before byte 26. In the case with a literal on each
      // side of it, that is the first of two. Edits found in the DOS reading all lie in its data,
      // so there the full count serves.
      SpilledFeed feed(spill, test.Reading == Syntax::kBasic && each == Syntax::kDos
                                  ? dos_edits
                                  : spill.Count());
      SourceInput before(source.Handle());
      SourceInput after(edited.Handle());
      // Filling the files through their handles left them at the end, so both are brought back to
      // the start for each reading.
      ASSERT_EQ(before.Rewind(), 0);
      ASSERT_EQ(after.Rewind(), 0);
      ASSERT_EQ(VerifyFedEdits(before, after, test.Reading, each, feed, same), 0);
      // Both readings must hold. Each pass sets same anew, so going on after a failure could hide
      // it.
      if (!same) break;
    }
    EXPECT_EQ(same, test.Same) << test.What;
  }
}

TEST(TextEdits, ASpilledEditLongerThanAReadIsReadWhole) {
  EditSpill spill;
  ASSERT_EQ(spill.Create(), 0);
  const std::string long_bytes(700 * 1024, 'x');
  ASSERT_EQ(spill.Add(Spilled({1, 2, 3, "a"}, "teh", "the")), 0);
  ASSERT_EQ(spill.Add(Spilled({4, 5, 6, long_bytes}, "", "")), 0);
  // The second round shows that rewinding after the last edit, the one of 716,800 bytes, leads
  // back to the first.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(spill.Rewind(), 0);
    SpilledEdit edit;
    bool got = false;
    ASSERT_EQ(spill.Next(edit, got), 0);
    ASSERT_TRUE(got);
    EXPECT_EQ(edit.Edit.Line, 1);
    EXPECT_EQ(edit.Wrong, "teh");
    EXPECT_EQ(edit.Right, "the");
    ASSERT_EQ(spill.Next(edit, got), 0);
    ASSERT_TRUE(got);
    EXPECT_EQ(edit.Edit.Column, 5u);
    EXPECT_EQ(edit.Edit.Length, 6u);
    EXPECT_EQ(edit.Edit.Bytes, long_bytes);
    ASSERT_EQ(spill.Next(edit, got), 0);
    EXPECT_FALSE(got);
  }
}

// A word found reading as BASIC does may stand where the DOS reading has
// code that no record shows (before the apostrophe of a REM comment);
// what BASIC reads as code is never edited, nor does the DOS reading's
// comment move.
TEST(TextEdits, AWordOfABasicCommentMayStandInDosCode) {
  struct Case {
    const char* What;
    std::string Source;
    TextEdit Edit;
    bool Basic;  // whether it holds for words found reading as BASIC does
  };
  // The second apostrophe fails because the DOS comment would start at the one in IT'S and take in
  // more text. In PREMIUM the edit lies outside the line's only literal, so BASIC counts none of
  // the one edit as used.
  const Case cases[] = {
      {"before the apostrophe of a REM comment",
       "10 REM INITIALIZE ENTERPRIZE'S POSITION\r\n",
       {1, 19, 12, "ENTERPRISE'S"},
       true},
      {"the apostrophe moved", "10 REM TEH'S\r\n", {1, 8, 5, "THE'S"}, true},
      {"a second apostrophe before it", "10 REM TEH IS'S\r\n", {1, 8, 3, "IT'S"}, false},
      {"BASIC's code", "PREMIUM = 1: PRINT \"x\"\r\n", {1, 2, 6, "REMEDY"}, false},
  };
  for (const Case& test : cases) {
    Text edited;
    ASSERT_TRUE(ApplyEdits(test.Source, Syntax::kBasic, {test.Edit}, edited)) << test.What;
    bool same = true;
    // For words found in the DOS reading, every edit must lie inside a literal or comment of both
    // readings, which none of these does.
    ASSERT_EQ(VerifyEdits(test.Source, edited, Syntax::kDos, {test.Edit}, same), 0);
    EXPECT_FALSE(same) << test.What;
    ASSERT_EQ(VerifyEdits(test.Source, edited, Syntax::kBasic, {test.Edit}, same), 0);
    EXPECT_EQ(same, test.Basic) << test.What;
  }
}

// An edit that makes the source longer moves every later byte across the
// reader's blocks, and with it which lines without text the reader hands
// out (the quiet ones it skips); that is no change in what is read.
TEST(TextEdits, ALongerWordMovesNoText) {
  // The words shift all that follows by one, two and three bytes.
  for (const std::string longer : {"thee", "theee", "theeee"}) {
    std::string source = "PRINT \"teh\"\n";
    for (int line = 0; line < 3000; ++line) {
      source += line % 7 == 0 ? "IF A THEN GOTO 10 ELSE B = C + D * 2\n" : "X = 1\n";
    }
    source += "PRINT \"end\"\n";
    const std::vector<TextEdit> edits = {{1, 8, 3, longer}};
    Text edited;
    ASSERT_TRUE(ApplyEdits(source, Syntax::kBasic, edits, edited));
    bool same = false;
    ASSERT_EQ(VerifyEdits(source, edited, Syntax::kBasic, edits, same), 0);
    EXPECT_TRUE(same) << longer;
  }
}

TEST(TextEdits, PhysicalLinesAreTheReadersLines) {
  using Lines = std::vector<std::string_view>;
  // Only an LF right after a CR belongs to the line end; the one before a CR stays in the line.
  EXPECT_EQ(PhysicalLines("A\r\nB\n\rC", Syntax::kBasic), (Lines{"A", "B\n", "C"}));
  EXPECT_EQ(PhysicalLines("A\nB\n", Syntax::kBasic), (Lines{"A", "B", ""}));
  EXPECT_EQ(PhysicalLines("A\r\x1A\r\n", Syntax::kDos), (Lines{"A", ""}));
  EXPECT_EQ(PhysicalLines("A\r\x1A\r\n", Syntax::kBasic), (Lines{"A", "\x1A", ""}));
  // The CR lies past the DOS data, so that reading splits by LF, while BASIC splits the same bytes
  // by CR.
  EXPECT_EQ(PhysicalLines("A\n\x1A\r", Syntax::kDos), (Lines{"A", ""}));
  EXPECT_EQ(PhysicalLines("A\n\x1A\r", Syntax::kBasic), (Lines{"A\n\x1A", ""}));
}

TEST(TextEdits, AnEditOffItsLineIsNotMade) {
  Text edited;
  // Three bytes from column 2 are B, CR and LF: within the data, but across the line end.
  EXPECT_FALSE(ApplyEdits("AB\r\nCD\r\n", Syntax::kBasic, {{1, 2, 3, "x"}}, edited));
  EXPECT_FALSE(ApplyEdits("AB\r\nCD\r\n", Syntax::kBasic, {{3, 1, 1, "x"}}, edited));
  // Past the data of the DOS reading, but not of the BASIC one.
  EXPECT_FALSE(
      ApplyEdits("AB\x1A"
                 "CD",
                 Syntax::kDos, {{1, 4, 1, "x"}}, edited));
  // The literal is split because C and D are hex digits and would be read as part of the escape.
  EXPECT_TRUE(
      ApplyEdits("AB\x1A"
                 "CD",
                 Syntax::kBasic, {{1, 4, 1, "x"}}, edited));
  EXPECT_EQ(edited, "AB\x1AxD");
}

TEST(TextEdits, ReplacementsThatWouldEndSomethingAreRefusedOnSight) {
  EXPECT_EQ(RefuseOnSight("the", false), EditRefusal::kNone);
  EXPECT_EQ(RefuseOnSight("a\"b", false), EditRefusal::kQuote);
  EXPECT_EQ(RefuseOnSight("a\"b", true), EditRefusal::kNone);
  EXPECT_EQ(RefuseOnSight("a\rb", true), EditRefusal::kLineEnd);
  EXPECT_EQ(RefuseOnSight("a\nb", false), EditRefusal::kLineEnd);
  EXPECT_EQ(RefuseOnSight("a\x1A", true), EditRefusal::kEndOfData);
  EXPECT_EQ(WhyReadOtherwise("it's"), EditRefusal::kCommentMarker);
  // REM is looked for anywhere in the bytes, even inside a word and in either case.
  EXPECT_EQ(WhyReadOtherwise("PREMIUM"), EditRefusal::kCommentMarker);
  EXPECT_EQ(WhyReadOtherwise("the_"), EditRefusal::kCodeChanged);
}

TEST(TextEdits, AWordIsWrittenInTheSourcesCodePage) {
  CodePage page;
  ASSERT_EQ(MakeCodePage("CP437", page), CodePageError::kNone);
  Text bytes;
  EXPECT_TRUE(EncodeForSource("caf\xC3\xA9", false, page, bytes));
  // The byte is the character's index in the page's table, here 0x82.
  EXPECT_EQ(bytes, "caf\x82");
  EXPECT_FALSE(
      EncodeForSource("\xC5\x82"
                      "a",
                      false, page, bytes));  // l with stroke
  // In UTF-8 the word is copied as it is, without a look at the page.
  EXPECT_TRUE(
      EncodeForSource("\xC5\x82"
                      "a",
                      true, page, bytes));
  EXPECT_EQ(bytes,
            "\xC5\x82"
            "a");
  EXPECT_FALSE(WrittenInUtf8("PRINT \"cafe\""));
  // A lone 0x82 is not valid UTF-8, and plain ASCII does not count as written in UTF-8 either.
  EXPECT_FALSE(WrittenInUtf8("PRINT \"caf\x82\""));
  EXPECT_TRUE(WrittenInUtf8("PRINT \"caf\xC3\xA9\""));
}

}  // namespace
}  // namespace quorvane
