// The translators' runs end to end: the built binary writes PO templates
// of real files, and gettext's own tools (Debian's gettext) read them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

// Compares byte for byte what the quorvane binary writes when it makes a PO template from BASIC
// sources (--po) and when it puts translations back into them (--translate). The tables
// kTemplates, kRoundTrips and kTranslations drive one test apiece; the other tests cover refusals,
// backups and unusual PO files. The tests write their inputs into a ScratchDir, run the binary or
// a gettext tool there, then check output, exit status and the files left behind. Header and
// RunFixedDate belong together: the expected header holds the date RunFixedDate sets, so a
// template compared with Header has to come from it.
const std::string kHeaderStart =
    "# SOME DESCRIPTIVE TITLE.\n"
    "# Copyright (C) YEAR THE PACKAGE'S COPYRIGHT HOLDER\n"
    "# This file is distributed under the same license as the PACKAGE package.\n"
    "# FIRST AUTHOR <EMAIL@ADDRESS>, YEAR.\n"
    "#\n"
    "#, fuzzy\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: PACKAGE VERSION\\n\"\n"
    "\"Report-Msgid-Bugs-To: \\n\"\n"
    "\"POT-Creation-Date: 2001-09-09 01:46+0000\\n\"\n"
    "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
    "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
    "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
    "\"Language: \\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n"
    "\"X-Generator: quorvane " QUORVANE_VERSION "\\n\"\n";

// The sources line closes the header with a single line end. The blank line that separates the
// first entry is not added here, which is why the Entries of a TemplateCase begin with a line end
// of their own.
std::string Header(const std::string& sources) {
  return kHeaderStart + "\"X-Quorvane-Sources: " + sources + "\\n\"\n";
}

// Runs quorvane with the template's date fixed, as a reproducible build
// fixes it.
RunResult RunFixedDate(const ScratchDir& dir, const std::vector<std::string>& args) {
  // 1000000000 seconds after the epoch is 2001-09-09 01:46:40 UTC, which kHeaderStart spells
  // 2001-09-09 01:46+0000. The variable is set in the test process itself and not unset, so later
  // runs from this process start with it as well.
  setenv("SOURCE_DATE_EPOCH", "1000000000", 1);
  return RunQuorvane(dir.path(), args);
}

// Runs a tool by its full path, so PATH has no say in which gettext is used. The scratch folder is
// the working folder, which lets the arguments be plain file names such as t.pot.
RunResult Gettext(const ScratchDir& dir, const std::string& tool,
                  const std::vector<std::string>& args) {
  return RunProgram("/usr/bin/" + tool, dir.path(), args);
}

// One run of --po and what it must give. Out is compared with Header(Sources) + Entries and Err
// with the whole of standard error, so an empty Err demands silence. A Status of 1 still goes with
// a full template: a source that could not be used is reported, and the entries of the others are
// written.
struct TemplateCase {
  const char* What;
  std::vector<std::pair<std::string, std::string>> Files;
  std::vector<std::string> Args;  // after --po
  std::string Sources;            // the header's list
  std::string Entries;            // the template after its header
  std::string Err;
  int Status;
};

const TemplateCase kTemplates[] = {
    {"a literal used twice is one entry with two references",
     {{"P.BAS", "PRINT \"Hello, world\"\r\nPRINT \"Goodbye\"\r\nPRINT \"Hello, world\"\r\n"}},
     {"P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#: P.BAS:1\n#: P.BAS:3\nmsgid \"Hello, world\"\nmsgstr \"\"\n"
     "\n#: P.BAS:2\nmsgid \"Goodbye\"\nmsgstr \"\"\n",
     "",
     0},
    {"twice on one line is one reference; LF lines",
     {{"P.BAS", "X = 1\nPRINT \"Yes\"; \"Yes\"\n"}},
     {"P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#: P.BAS:2\nmsgid \"Yes\"\nmsgstr \"\"\n",
     "",
     0},
    {"with /C a comment is a note for the literals of its line",
     {{"P.BAS",
       "PRINT \"Quit\"; \"Menu\" ' the main menu  \r\nREM alone\r\nPRINT \"Quit\": REM again\r\n"}},
     {"/C", "P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#. the main menu\n#. again\n#: P.BAS:1\n#: P.BAS:3\nmsgid \"Quit\"\nmsgstr \"\"\n"
     "\n#. the main menu\n#: P.BAS:1\nmsgid \"Menu\"\nmsgstr \"\"\n",
     "",
     0},
    {"without /C no note",
     {{"P.BAS", "PRINT \"Quit\" ' the menu\r\n"}},
     {"P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#: P.BAS:1\nmsgid \"Quit\"\nmsgstr \"\"\n",
     "",
     0},
    {"a continued line: each literal at its physical line",
     {{"P.BAS", "PRINT \"Hello, \" + _\r\n  \"world\" ' greeting\r\n"}},
     {"/C", "P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#. greeting\n#: P.BAS:1\nmsgid \"Hello, \"\nmsgstr \"\"\n"
     "\n#. greeting\n#: P.BAS:2\nmsgid \"world\"\nmsgstr \"\"\n",
     "",
     0},
    {"CP437 text in UTF-8, escapes",
     {{"P.BAS",
       "PRINT \"Gr\x81\xE1"
       "e\"\r\nPRINT \"C:\\GAME\ttab\"\r\n"}},
     {"P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#: P.BAS:1\nmsgid \"Gr\xC3\xBC\xC3\x9F"
     "e\"\nmsgstr \"\"\n"
     "\n#: P.BAS:2\nmsgid \"C:\\\\GAME\\ttab\"\nmsgstr \"\"\n",
     "",
     0},
    {"CP850 as asked",
     {{"P.BAS", "PRINT \"\xD5\"\r\n"}},
     {"--encoding=CP850", "P.BAS"},
     "P.BAS (CP850, basic reading)",
     "\n#: P.BAS:1\nmsgid \"\xC4\xB1\"\nmsgstr \"\"\n",
     "",
     0},
    {"the code page chosen as the check chooses it",
     {{"P.BAS", "PRINT \"my\xF6s\"\r\n"}},
     {"P.BAS"},
     "P.BAS (CP1252, basic reading)",
     "\n#: P.BAS:1\nmsgid \"my\xC3\xB6s\"\nmsgstr \"\"\n",
     "",
     0},
    {"CP850 chosen where its acute accent stands for an apostrophe, kept as the accent",
     {{"P.BAS", "PRINT \"THEY\xEFVE GONE\"\r\n"}},
     {"P.BAS"},
     "P.BAS (CP850, basic reading)",
     "\n#: P.BAS:1\nmsgid \"THEY\xC2\xB4VE GONE\"\nmsgstr \"\"\n",
     "",
     0},
    {"Windows-1252 as asked",
     {{"P.BAS", "PRINT \"caf\xE9\"\r\n"}},
     {"--encoding=WINDOWS-1252", "P.BAS"},
     "P.BAS (WINDOWS-1252, basic reading)",
     "\n#: P.BAS:1\nmsgid \"caf\xC3\xA9\"\nmsgstr \"\"\n",
     "",
     0},
    {"UTF-8 text as it is",
     {{"P.BAS", "PRINT \"caf\xC3\xA9\"\r\n"}},
     {"P.BAS"},
     "P.BAS (UTF-8, basic reading)",
     "\n#: P.BAS:1\nmsgid \"caf\xC3\xA9\"\nmsgstr \"\"\n",
     "",
     0},
    {"what the check does not read as prose: left out",
     {{"P.BAS",
       "OPEN \"SCORES.DAT\" FOR INPUT AS 1: PRINT \"http://example.org/x\"; \"Score\"\r\n"
       "PRINT #2, \"  fclose(han);\"; \"$VER: 1.0\"\r\n"}},
     {"P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#: P.BAS:1\nmsgid \"Score\"\nmsgstr \"\"\n",
     "",
     0},
    {"--all-words keeps every literal but the empty one, --syntax=dos reads as DOS did",
     {{"P.BAS", "PRINT \"a.dat\"; \"12\"; \"\"\r\n"}},
     {"--all-words", "--syntax=dos", "P.BAS"},
     "P.BAS (CP437, dos reading)",
     "\n#: P.BAS:1\nmsgid \"a.dat\"\nmsgstr \"\"\n\n#: P.BAS:1\nmsgid \"12\"\nmsgstr \"\"\n",
     "",
     0},
    {"a literal the code compares, searches or plays: left out and counted, prose beside it kept",
     {{"P.BAS",
       "PRINT \"Answer YES or NO\": INPUT A$\r\nIF A$ = \"YES\" THEN PRINT \"Fine\"\r\n"
       "IF INSTR(\"YN\", A$) THEN PLAY \"cde\"\r\nPRINT \"YES\"\r\n"}},
     {"P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#: P.BAS:1\nmsgid \"Answer YES or NO\"\nmsgstr \"\"\n"
     "\n#: P.BAS:2\n#: P.BAS:4\nmsgid \"YES\"\nmsgstr \"\"\n"
     "\n#: P.BAS:2\nmsgid \"Fine\"\nmsgstr \"\"\n",
     "quorvane: warning: 2 literals that the code compares, searches, opens, plays or draws were "
     "left out: "
     "a translation would change what the program does (--all-words keeps them)\n",
     0},
    {"--all-words brings them back, each with a note of what the code does and where",
     {{"P.BAS",
       "IF A$ = \"YES\" THEN PRINT \"Fine\"\r\nIF INSTR(\"YN\", A$) THEN PLAY \"cde\"\r\n"}},
     {"--all-words=roles", "P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#. compared at line 1 of P.BAS\n#: P.BAS:1\nmsgid \"YES\"\nmsgstr \"\"\n"
     "\n#: P.BAS:1\nmsgid \"Fine\"\nmsgstr \"\"\n"
     "\n#. searched at line 2 of P.BAS\n#: P.BAS:2\nmsgid \"YN\"\nmsgstr \"\"\n"
     "\n#. played at line 2 of P.BAS\n#: P.BAS:2\nmsgid \"cde\"\nmsgstr \"\"\n",
     "",
     0},
    {"a numbered program: each reference with a note of its BASIC line, beside the role notes",
     {{"P.BAS",
       "10 PRINT \"Hello\"\r\n\r\n  150 PRINT \"Hello\": IF A$ = \"YES\" THEN 10\r\nPRINT "
       "\"Hello\"\r\n"}},
     {"--all-words=roles", "P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#. BASIC line 10 (P.BAS:1)\n#. BASIC line 150 (P.BAS:3)\n#: P.BAS:1\n#: P.BAS:3\n#: "
     "P.BAS:4\n"
     "msgid \"Hello\"\nmsgstr \"\"\n"
     "\n#. BASIC line 150 (P.BAS:3)\n#. compared at line 3 of P.BAS\n#: P.BAS:3\nmsgid "
     "\"YES\"\nmsgstr \"\"\n",
     "",
     0},
    {"a literal twice on a numbered line, comments that read as notes of BASIC lines, the "
     "source named twice: each note once",
     {{"P.BAS",
       "10 PRINT \"Hi\"; \"Hi\" ' BASIC line 20 (P.BAS:2)\r\n"
       "20 PRINT \"Hi\" ' BASIC line 10 (P.BAS:1)\r\n"}},
     {"P.BAS", "/C", "P.BAS"},
     "P.BAS (CP437, basic reading); P.BAS (CP437, basic reading)",
     "\n#. BASIC line 10 (P.BAS:1)\n#. BASIC line 20 (P.BAS:2)\n#: P.BAS:1\n#: P.BAS:2\n"
     "#: P.BAS:1\n#: P.BAS:2\nmsgid \"Hi\"\nmsgstr \"\"\n",
     "",
     0},
    {"no letter, no text: left out",
     {{"P.BAS", "PRINT \"12\"; \"\"; \"--\"; \"A\"\r\n"}},
     {"P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#: P.BAS:1\nmsgid \"A\"\nmsgstr \"\"\n",
     "",
     0},
    {"control bytes and a literal across lines: left out, counted",
     {{"P.BAS",
       "PRINT \"a\x07"
       "b\"; \"c\x1B\"\r\nPRINT \"ok\"; \"run_\r\non\"\r\n"}},
     {"P.BAS"},
     "P.BAS (CP437, basic reading)",
     "\n#: P.BAS:2\nmsgid \"ok\"\nmsgstr \"\"\n",
     "quorvane: warning: 2 literals with a control byte were left out: gettext's tools do not "
     "carry one through a translation\n"
     "quorvane: warning: 1 literal running on over a continued line was left out: a translation "
     "could not be written back there\n",
     0},
    {"several sources in order, one missing",
     {{"b.bas", "PRINT \"Two\"\r\n"}, {"A.BAS", "PRINT \"One\"\r\nPRINT \"Two\"\r\n"}},
     {"B", "NONE", "A.BAS"},
     "b.bas (CP437, basic reading); A.BAS (CP437, basic reading)",
     "\n#: b.bas:1\n#: A.BAS:2\nmsgid \"Two\"\nmsgstr \"\"\n"
     "\n#: A.BAS:1\nmsgid \"One\"\nmsgstr \"\"\n",
     "quorvane: cannot open NONE.BAS: No such file or directory\n",
     1},
    // As xgettext writes a name with blanks: between U+2068 and U+2069.
    {"a name with a blank",
     {{"my prog.bas", "PRINT \"One\"\r\n"}},
     {"my prog.bas"},
     "my prog.bas (CP437, basic reading)",
     "\n#: \xE2\x81\xA8my prog.bas\xE2\x81\xA9:1\nmsgid \"One\"\nmsgstr \"\"\n",
     "",
     0},
    // A line end in a name would make lines, an entry, of its own.
    {"a name with a line end",
     {{"x\nmsgid \"INJ\"\nmsgstr \"pwn\"\n#: y.bas", "PRINT \"One\"\r\n"},
      {"b.bas", "PRINT \"Two\"\r\n"}},
     {"x\nmsgid \"INJ\"\nmsgstr \"pwn\"\n#: y.bas", "b.bas"},
     "b.bas (CP437, basic reading)",
     "\n#: b.bas:1\nmsgid \"Two\"\nmsgstr \"\"\n",
     "quorvane: cannot add 'x'$'\\012''msgid \"INJ\"'$'\\012''msgstr \"pwn\"'$'\\012''#: y.bas' to "
     "the template: "
     "its name holds a control character\n",
     1},
};

// Checks a template twice over: against the expected bytes, then by handing it to msgfmt. The
// checks are EXPECTs, so one failing case does not hide the ones after it, and What tells which
// case failed.
TEST(Template, EntriesOfSources) {
  for (const TemplateCase& c : kTemplates) {
    ScratchDir dir;
    // A name may hold blanks or line ends, as the last cases do; it goes to the file system and to
    // the argument list as it stands, with no shell in between to quote for.
    for (const auto& [name, bytes] : c.Files) dir.Write(name, bytes);
    std::vector<std::string> args = {"--po"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const RunResult run = RunFixedDate(dir, args);
    EXPECT_EQ(run.Out, Header(c.Sources) + c.Entries) << c.What;
    EXPECT_EQ(run.Err, c.Err) << c.What;
    EXPECT_EQ(run.Status, c.Status) << c.What;
    // Standard output is saved before it is checked, since msgfmt is given a file name. This
    // happens after the run, so t.pot cannot be among the files the run saw.
    dir.Write("t.pot", run.Out);
    // With -c msgfmt also checks the header and format strings, so a template that matches a
    // wrongly written expectation can still fail here. The compiled catalogue is of no interest
    // and goes to /dev/null.
    const RunResult check = Gettext(dir, "msgfmt", {"-c", "-o", "/dev/null", "t.pot"});
    EXPECT_EQ(check.Status, 0) << c.What << ": " << check.Err;
  }
}

// Follows a template through a translator's cycle: start a language file, fill one in, change the
// program, merge. The entry still in the program must keep its translation, and the one gone from
// it must be kept as obsolete.
TEST(Template, GettextToolsWorkOnIt) {
  ScratchDir dir;
  dir.Write("P.BAS",
            "PRINT \"Gr\x81\xE1"
            "e\" ' a greeting\r\nPRINT \"Quit\"\r\n");
  // An ASSERT, since the steps below read t.pot and would fail only as a consequence if it were
  // not there.
  ASSERT_EQ(RunFixedDate(dir, {"--po", "/C", "-o", "t.pot", "P.BAS"}).Status, 0);
  // --no-translator keeps msginit from asking for an e-mail address, which would stall or fail an
  // unattended run. The exit status is what counts; de.po is not read later.
  EXPECT_EQ(
      Gettext(dir, "msginit", {"--no-translator", "-l", "de_DE", "-i", "t.pot", "-o", "de.po"})
          .Status,
      0);
  // msgen copies each msgid into its msgstr, which gives a fully translated file without a
  // translator. en.po plays the old translation in the merge below.
  EXPECT_EQ(Gettext(dir, "msgen", {"t.pot", "-o", "en.po"}).Status, 0);
  EXPECT_EQ(Gettext(dir, "msgfmt", {"-c", "-o", "/dev/null", "en.po"}).Status, 0);
  // The second state of the program: the greeting stays, "Quit" gives way to "Exit". The comment
  // goes too, and the template below is made without /C, so the note of the greeting differs while
  // its msgid does not.
  dir.Write("P.BAS",
            "PRINT \"Gr\x81\xE1"
            "e\"\r\nPRINT \"Exit\"\r\n");
  ASSERT_EQ(RunFixedDate(dir, {"--po", "-o", "new.pot", "P.BAS"}).Status, 0);
  // msgmerge takes the old translations first and the new template second; swapped, the merge
  // would go the wrong way. -q drops its progress output.
  ASSERT_EQ(Gettext(dir, "msgmerge", {"-q", "-o", "merged.po", "en.po", "new.pot"}).Status, 0);
  const std::string merged = dir.Read("merged.po");
  // The msgid is the key of the merge, so the same CP437 bytes must give the same UTF-8 text in
  // both templates. If they did not, the msgstr would come back empty or marked fuzzy.
  EXPECT_NE(merged.find("msgid \"Gr\xC3\xBC\xC3\x9F"
                        "e\"\nmsgstr \"Gr\xC3\xBC\xC3\x9F"
                        "e\"\n"),
            std::string::npos)
      << merged;
  // The mark #~ is gettext's for an entry that has a translation but no place in the new template.
  EXPECT_NE(merged.find("#~ msgid \"Quit\""), std::string::npos) << merged;
}

// Writing the template over its own source would destroy the program, so the run must refuse and
// leave the folder as it was. The snapshot covers names as well as bytes, so a leftover temporary
// file would fail the test too.
TEST(Template, OutputFileIsNeverASource) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Quit\"\r\n");
  const auto before = dir.Snapshot();
  const RunResult run = RunFixedDate(dir, {"--po", "-o", "P.BAS", "P.BAS"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "quorvane: cannot create P.BAS: it is a source of this run\n");
  EXPECT_EQ(dir.Snapshot(), before);
}

// The sources of the round trip: a template of each, filled by msgen, each
// msgstr a copy of its msgid, and written back, gives the source byte for
// byte and touches no file.
const std::pair<const char*, std::string> kRoundTrips[] = {
    {"a literal used twice, a comment note",
     "PRINT \"Hello\" ' greeting\r\nPRINT \"Bye\"\r\nPRINT \"Hello\"\r\n"},
    {"CP437 text",
     "PRINT \"Gr\x81\xE1"
     "e\"; \"caf\x82\"\r\n"},
    {"UTF-8 text",
     "PRINT \"Gr\xC3\xBC\xC3\x9F"
     "e\"\n"},
    {"a UTF-8 literal in a CP437 source, one of a character CP437 lacks",
     "PRINT \"Gr\x81\xE1"
     "e\"; \"caf\xC3\xA9\"\r\nPRINT \"wo\xC5\x82"
     "d\"; \"caf\x82\"\r\n"},
    {"a continued line", "PRINT \"Hello, \" + _\r\n  \"world\"  \r\n"},
    {"LF lines, blanks, no last line end", "  X$ = \"one\"   \nPRINT \"two\""},
    {"CR lines with lone LF bytes", "PRINT \"a\nb\"\rPRINT \"text\"\r\n\r"},
    {"byte 26 and what follows it", "PRINT \"end\"\r\n\x1A\"after\"\r\n"},
    {"what the template leaves out", "PRINT \"12\"; \"\"; \"a\x07\"; \"run_\r\non\"; \"ok\"\r\n"},
    {"a tab and a backslash", "PRINT \"C:\\GAME\there\"\r\n"},
};

// Takes each source through --po, msgen and --translate. It translates twice, once in place and
// once into a new file, because the two runs show different things.
TEST(Translation, RoundTripGivesTheSourceByteForByte) {
  for (const auto& [what, source] : kRoundTrips) {
    ScratchDir dir;
    dir.Write("P.BAS", source);
    // /C puts comments into the template as notes, so the round trip also shows that notes do not
    // disturb the way back.
    ASSERT_EQ(RunFixedDate(dir, {"--po", "/C", "-o", "t.pot", "P.BAS"}).Status, 0) << what;
    ASSERT_EQ(Gettext(dir, "msgen", {"-o", "en.po", "t.pot"}).Status, 0) << what;
    // Taken after t.pot and en.po exist, so that any difference later comes from the translating
    // run alone.
    const auto before = dir.Snapshot();
    const RunResult run = RunQuorvane(dir.path(), {"--translate=en.po", "P.BAS"});
    EXPECT_EQ(run.Status, 0) << what << ": " << run.Err;
    EXPECT_EQ(run.Err, "") << what;
    // An identity translation must leave no trace: the source keeps its bytes and no P.BAS~
    // appears beside it.
    EXPECT_EQ(dir.Snapshot(), before) << what;
    // The run above could pass by writing nothing at all. With -o there must be an output file, so
    // here the bytes really pass through the writer and can be compared with the source.
    const RunResult copy = RunQuorvane(dir.path(), {"--translate=en.po", "-o", "NEW.BAS", "P.BAS"});
    EXPECT_EQ(copy.Status, 0) << what << ": " << copy.Err;
    EXPECT_EQ(dir.Read("NEW.BAS"), source) << what;
  }
}

// A PO file as a translator hands it back: the header, then the entries.
std::string Po(const std::string& entries) {
  return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n" + entries;
}

// Sources that mix literals in CP437 and in UTF-8, the same words in both
// among them, and ASCII ones: each literal is written back in the encoding
// it was read in, so an identity translation of all of them at once
// changes no byte.
TEST(Translation, MixedEncodingsRoundTrip) {
  // Each word in CP437 and in UTF-8; the last two only in UTF-8.
  const std::pair<std::string, std::string> kWords[] = {
      {"caf\x82", "caf\xC3\xA9"},
      {"Gr\x81\xE1"
       "e",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"na\x8Bve", "na\xC3\xAFve"},
      {"se\xA4or", "se\xC3\xB1or"},
      {"",
       "wo\xC5\x82"
       "d"},
      {"", "\xE2\x82\xAC 5"},
  };
  // Hides the kHello of scratch.h, which is a whole example program, within this test.
  const std::string kHello = "hello";
  // The seed is fixed and the numbers are reduced with % rather than by a library distribution,
  // whose results differ between libraries. The same 300 sources therefore come out everywhere,
  // and a failure can be repeated.
  std::mt19937 random(14);
  ScratchDir dir;
  std::vector<std::string> names;
  std::vector<std::string> sources;
  for (int n = 0; n < 300; ++n) {
    std::string source;
    // One to four lines a source and, below, one to three literals a line. The random number is
    // drawn once, when the loop starts, not on each turn.
    for (int line = random() % 4 + 1; line > 0; --line) {
      source += "PRINT ";
      for (int literal = random() % 3 + 1; literal > 0; --literal) {
        // The index runs from 0 to 5. For 4 and 5 the CP437 form is empty, which the choice of
        // word below has to allow for.
        const auto& [cp437, utf8] = kWords[random() % std::size(kWords)];
        const unsigned pick = random() % 3;
        // Pick 0 gives plain ASCII, pick 1 the CP437 form and pick 2 the UTF-8 form. A word
        // without a CP437 form falls through to UTF-8 on pick 1, so no empty literal arises.
        const std::string& word = pick == 0 ? kHello : pick == 1 && !cp437.empty() ? cp437 : utf8;
        source.append("\"").append(word);
        // Half of the literals get a second word, always in CP437 and from the first four words,
        // which have such a form. After a UTF-8 word this makes a literal that is not valid UTF-8
        // as a whole, such as caf\xC3\xA9 caf\x82, and it has to survive too.
        if (random() % 2 == 0) source.append(" ").append(kWords[random() % 4].first);
        source.append("\"; ");
      }
      // The line end is drawn anew for each line, so CR LF and LF mix within one source.
      source += random() % 2 == 0 ? "\r\n" : "\n";
    }
    char name[16];
    // Three digits suffice for 0 to 299: n = 7 gives S007.BAS, eight characters and the closing
    // NUL, well within the 16 bytes.
    std::snprintf(name, sizeof name, "S%03d.BAS", n);
    names.emplace_back(name);
    // Kept at the same index as its name; the comparison at the end pairs names[n] with
    // sources[n].
    sources.push_back(source);
    dir.Write(names.back(), source);
  }
  // One template for all the sources, so a word written in CP437 in one place and in UTF-8 in
  // another meets in one entry. The way back cannot learn the encoding from the PO file and has to
  // take it from the literal's own place.
  std::vector<std::string> args = {"--po", "-o", "t.pot"};
  args.insert(args.end(), names.begin(), names.end());
  ASSERT_EQ(RunFixedDate(dir, args).Status, 0);
  ASSERT_EQ(Gettext(dir, "msgen", {"-o", "en.po", "t.pot"}).Status, 0);
  args = {"--translate=en.po"};
  args.insert(args.end(), names.begin(), names.end());
  const RunResult run = RunQuorvane(dir.path(), args);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  for (std::size_t n = 0; n < names.size(); ++n) {
    EXPECT_EQ(dir.Read(names[n]), sources[n]) << names[n];
    // A backup would mean that the source was taken for changed and written anew, even if its
    // bytes came out the same.
    EXPECT_FALSE(dir.Exists(names[n] + "~")) << names[n];
  }
}

// One run of --translate on P.BAS. Written equal to Source says the file must stay untouched; the
// test derives from that comparison whether a backup is due, so no field is needed for it.
struct TranslationCase {
  const char* What;
  std::string Source;             // P.BAS
  std::string Entries;            // of the PO file, after its header (three lines)
  std::vector<std::string> Args;  // before P.BAS
  std::string Written;            // P.BAS afterwards
  std::string Err;
  int Status;
};

// Sized for the limit of 255 bytes a line: PRINT "Yes"; and the quoted 240 characters come to
// exactly 255, so the line is within bounds until "Jawohl, gerne", ten characters longer than
// "Yes", brings it to 265. It has to stand before kTranslations, which copies it while being
// initialized.
const std::string kLong(240, 'x');

// A warning leaves the status at 0, a refused translation makes it 1, and in both cases the other
// entries still go in. In the case that would read otherwise, "Hello has no closing quote, so the
// translation Hallo_ would put an underscore at the end of the line and turn the next line into
// its continuation.
const TranslationCase kTranslations[] = {
    {"each place of a text, CR LF kept",
     "PRINT \"Hello\"\r\nPRINT \"Hello\"; \"Bye\"\r\n",
     "msgid \"Hello\"\nmsgstr \"Hallo\"\n",
     {},
     "PRINT \"Hallo\"\r\nPRINT \"Hallo\"; \"Bye\"\r\n",
     "",
     0},
    {"a literal after byte 26 is translated",
     "PRINT \"Hello\"\r\n\x1APRINT \"Hello\"\r\n",
     "msgid \"Hello\"\nmsgstr \"Hallo\"\n",
     {},
     "PRINT \"Hallo\"\r\n\x1APRINT \"Hallo\"\r\n",
     "",
     0},
    {"the DOS reading leaves a literal after byte 26 as it is, and warns",
     "PRINT \"Hello\"\r\n\x1APRINT \"Hello\"\r\n",
     "msgid \"Hello\"\nmsgstr \"Hallo\"\n",
     {"--syntax=dos"},
     "PRINT \"Hallo\"\r\n\x1APRINT \"Hello\"\r\n",
     "quorvane: warning: P.BAS:2: byte 26 (Ctrl-Z) ends the data, as DOS reads it; what follows "
     "it is not read (--syntax=basic reads on)\n",
     0},
    {"a literal the code compares or searches is left as it is, counted; its place in a PRINT is "
     "translated",
     "PRINT \"YES\": INPUT A$\r\nIF A$ = \"YES\" THEN PRINT \"Fine\"\r\nIF INSTR(\"YN\", A$) THEN "
     "END\r\n",
     "msgid \"YES\"\nmsgstr \"JA\"\n\nmsgid \"Fine\"\nmsgstr \"Gut\"\n\nmsgid \"YN\"\nmsgstr "
     "\"JN\"\n",
     {},
     "PRINT \"JA\": INPUT A$\r\nIF A$ = \"YES\" THEN PRINT \"Gut\"\r\nIF INSTR(\"YN\", A$) THEN "
     "END\r\n",
     "quorvane: warning: 2 literals were left as they are: the code compares, searches, opens, "
     "plays or draws "
     "them\n",
     0},
    {"LF lines, a continued line",
     "PRINT \"Hello, \" + _\n  \"world\" ' greeting\n",
     "msgid \"Hello, \"\nmsgstr \"Hallo, \"\n\nmsgid \"world\"\nmsgstr \"Welt\"\n",
     {},
     "PRINT \"Hallo, \" + _\n  \"Welt\" ' greeting\n",
     "",
     0},
    {"CP437 text in and out",
     "PRINT \"Gr\x81\xE1"
     "e\"\r\n",
     "msgid \"Gr\xC3\xBC\xC3\x9F"
     "e\"\nmsgstr \"Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
     "e\"\n",
     {},
     "PRINT \"Sch\x94ne Gr\x81\xE1"
     "e\"\r\n",
     "",
     0},
    {"another code page",
     "PRINT \"caf\xE9\"\r\n",
     "msgid \"caf\xC3\xA9\"\nmsgstr \"Caf\xC3\xA9 \xC3\xA0\"\n",
     {"--encoding=WINDOWS-1252"},
     "PRINT \"Caf\xE9 \xE0\"\r\n",
     "",
     0},
    {"the code page chosen as the check chooses it",
     "PRINT \"my\xF6s\"\r\n",
     "msgid \"my\xC3\xB6s\"\nmsgstr \"my\xC3\xB6s h\xC3\xA4n\"\n",
     {},
     "PRINT \"my\xF6s h\xE4n\"\r\n",
     "",
     0},
    {"a source in UTF-8 stays UTF-8",
     "PRINT \"caf\xC3\xA9\"; \"tea\"\n",
     "msgid \"tea\"\nmsgstr \"th\xC3\xA9\"\n",
     {},
     "PRINT \"caf\xC3\xA9\"; \"th\xC3\xA9\"\n",
     "",
     0},
    {"an apostrophe and REM in a translation are text",
     "PRINT \"Yes\"; \"No\" ' c\r\nX = 1: PRINT \"Yes\": Y = 2\r\n",
     "msgid \"Yes\"\nmsgstr \"Don't remove\"\n",
     {},
     "PRINT \"Don't remove\"; \"No\" ' c\r\nX = 1: PRINT \"Don't remove\": Y = 2\r\n",
     "",
     0},
    {"fuzzy and empty entries keep the text",
     "PRINT \"Yes\"; \"No\"; \"Quit\"\r\n",
     "#, fuzzy\nmsgid \"Yes\"\nmsgstr \"Ja\"\n\nmsgid \"No\"\nmsgstr \"\"\n\n"
     "msgid \"Quit\"\nmsgstr \"Ende\"\n",
     {},
     "PRINT \"Yes\"; \"No\"; \"Ende\"\r\n",
     "",
     0},
    {"refused: a double quote, the others still go in",
     "PRINT \"Yes\"; \"No\"\r\n",
     "msgid \"Yes\"\nmsgstr \"\\\"Ja\\\"\"\n\nmsgid \"No\"\nmsgstr \"Nein\"\n",
     {},
     "PRINT \"Yes\"; \"Nein\"\r\n",
     "quorvane: t.po:4: cannot translate \"Yes\" at P.BAS:1: a quote would end the literal\n",
     1},
    {"refused: a line end",
     "PRINT \"Yes\"\r\n",
     "msgid \"Yes\"\nmsgstr \"J\\na\"\n",
     {},
     "PRINT \"Yes\"\r\n",
     "quorvane: t.po:4: cannot translate \"Yes\" at P.BAS:1: a line end would split the line\n",
     1},
    {"refused: byte 26",
     "PRINT \"Yes\"\r\n",
     "msgid \"Yes\"\nmsgstr \"J\\032a\"\n",
     {},
     "PRINT \"Yes\"\r\n",
     "quorvane: t.po:4: cannot translate \"Yes\" at P.BAS:1: byte 26 would end the source\n",
     1},
    {"refused: a character the code page cannot hold",
     "PRINT \"Euro\"\r\n",
     "msgid \"Euro\"\nmsgstr \"\xE2\x82\xAC\"\n",
     {},
     "PRINT \"Euro\"\r\n",
     "quorvane: t.po:4: cannot translate \"Euro\" at P.BAS:1: '\xE2\x82\xAC' (U+20AC) is not in "
     "CP437\n",
     1},
    {"and the first such character is named, in the page given",
     "PRINT \"Bye\"\r\n",
     "msgid \"Bye\"\nmsgstr \"Gr\xC3\xBC\xC3\x9F \xE2\x80\x93 \xE2\x82\xAC\"\n",
     {"--encoding=CP850"},
     "PRINT \"Bye\"\r\n",
     "quorvane: t.po:4: cannot translate \"Bye\" at P.BAS:1: '\xE2\x80\x93' (U+2013) is not in "
     "CP850\n",
     1},
    {"refused: a source that would read otherwise",
     "PRINT \"Hello\r\nPRINT \"Yes\"\r\n",
     "msgid \"Hello\"\nmsgstr \"Hallo_\"\n\nmsgid \"Yes\"\nmsgstr \"Ja\"\n",
     {},
     "PRINT \"Hello\r\nPRINT \"Ja\"\r\n",
     "quorvane: t.po:4: cannot translate \"Hello\" at P.BAS:1: the source's code would read "
     "otherwise\n",
     1},
    {"a line grown past 255 bytes is written, with a warning",
     "PRINT \"Yes\"; \"" + kLong + "\"\r\n",
     "msgid \"Yes\"\nmsgstr \"Jawohl, gerne\"\n",
     {},
     "PRINT \"Jawohl, gerne\"; \"" + kLong + "\"\r\n",
     "quorvane: warning: P.BAS:1: the line is now 265 bytes long; the classic interpreters take "
     "255 at most\n",
     0},
    {"and the second line of a continued line",
     "PRINT \"a\" + _\r\n \"Yes\" + \"" + kLong + "\"\r\nPRINT \"b\"\r\n",
     "msgid \"Yes\"\nmsgstr \"Jawohl, gerne\"\n",
     {},
     "PRINT \"a\" + _\r\n \"Jawohl, gerne\" + \"" + kLong + "\"\r\nPRINT \"b\"\r\n",
     "quorvane: warning: P.BAS:2: the line is now 261 bytes long; the classic interpreters take "
     "255 at most\n",
     0},
};

// Translates in place and looks at everything the run may leave: messages, status, the source and
// its backup.
TEST(Translation, WritesTheTranslationsIn) {
  for (const TranslationCase& c : kTranslations) {
    ScratchDir dir;
    dir.Write("P.BAS", c.Source);
    dir.Write("t.po", Po(c.Entries));
    std::vector<std::string> args = {"--translate=t.po"};
    // The options of the case go before the source name, after --translate, so --syntax and
    // --encoding are given ahead of the file they apply to.
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    args.push_back("P.BAS");
    const RunResult run = RunQuorvane(dir.path(), args);
    EXPECT_EQ(run.Err, c.Err) << c.What;
    EXPECT_EQ(run.Status, c.Status) << c.What;
    // Nothing may appear on standard output, warnings included; those belong on standard error.
    EXPECT_EQ(run.Out, "") << c.What;
    EXPECT_EQ(dir.Read("P.BAS"), c.Written) << c.What;
    const bool changed = c.Written != c.Source;
    // Checked both ways: a changed source must have its backup, and an unchanged one must not gain
    // one, even when a translation for it was refused.
    EXPECT_EQ(dir.Exists("P.BAS~"), changed) << c.What;
    if (changed) {
      // The backup has to hold the bytes from before the run, not those just written.
      EXPECT_EQ(dir.Read("P.BAS~"), c.Source) << c.What;
    }
  }
}

// With -o the translation goes to another file, so the source keeps its bytes and needs no backup.
// The second run names the source itself as the output and must be refused without a change.
TEST(Translation, ANewFileLeavesTheSource) {
  ScratchDir dir;
  dir.Write("prog.bas", "PRINT \"Yes\"\r\n");
  dir.Write("t.po", Po("msgid \"Yes\"\nmsgstr \"Ja\"\n"));
  // PROG stands for prog.bas: the run adds the extension and finds the file although the case of
  // the letters differs.
  const RunResult run = RunQuorvane(dir.path(), {"--translate=t.po", "-o", "de.bas", "PROG"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(dir.Read("de.bas"), "PRINT \"Ja\"\r\n");
  EXPECT_EQ(dir.Read("prog.bas"), "PRINT \"Yes\"\r\n");
  EXPECT_FALSE(dir.Exists("prog.bas~"));
  // Taken again at this point because the first run has added de.bas.
  const auto before = dir.Snapshot();
  const RunResult over =
      RunQuorvane(dir.path(), {"--translate=t.po", "-o", "prog.bas", "prog.bas"});
  EXPECT_EQ(over.Status, 1);
  EXPECT_EQ(over.Err, "quorvane: cannot create prog.bas: it is the source prog.bas\n");
  EXPECT_EQ(dir.Snapshot(), before);
}

// The reader hands out some lines with nothing to scan near the end of
// what it has classified, at places that move with the bytes before them:
// a translation of another length still reads the same, wherever the
// lines after it fall.
TEST(Translation, QuietLinesThatMoveStillReadTheSame) {
  ScratchDir dir;
  dir.Write("t.po", Po("msgid \"Hello\"\nmsgstr \"Hallo!\"\n"));
  std::string rest;
  // Twenty lines of 21 bytes, 420 in all, with neither a literal nor a comment to find in them.
  for (int i = 0; i < 20; ++i) rest += "DATA 1,2,3,4,5,6,7,8\n";
  // Each turn adds one blank, so the lines after it begin at 64 successive offsets, before and
  // after the translation. Hallo! is one byte longer than Hello, so the translated text reads them
  // one byte further on.
  for (std::size_t pad = 0; pad < 64; ++pad) {
    const std::string lines = "X = " + std::string(pad, ' ') + "1\n" + rest;
    // The source is written afresh on each turn, since the run before has translated it in place
    // and would leave no "Hello" to find.
    dir.Write("P.BAS", "PRINT \"Hello\"\n" + lines);
    const RunResult run = RunQuorvane(dir.path(), {"--translate=t.po", "--no-backup", "P.BAS"});
    EXPECT_EQ(run.Status, 0) << pad << ": " << run.Err;
    // The tail must come back unchanged; a line lost, doubled or read differently at one of the
    // offsets shows with its pad.
    EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"Hallo!\"\n" + lines) << pad;
  }
}

// One source cannot be replaced, one does not exist and one is fine. The good one stands last, so
// its translation shows that the run went on past both failures.
TEST(Translation, AReadOnlySourceIsNamedAndTheOthersGoOn) {
  ScratchDir dir;
  dir.Write("R.BAS", "PRINT \"Yes\"\r\n");
  // Done after the file is written, as the mode would stop a later write. The run is not made with
  // Unprivileged, so under root the refusal is still expected, though permissions do not stop
  // root.
  chmod((dir / "R.BAS").c_str(), 0444);
  dir.Write("P.BAS", "PRINT \"Yes\"\r\n");
  dir.Write("t.po", Po("msgid \"Yes\"\nmsgstr \"Ja\"\n"));
  const RunResult run = RunQuorvane(dir.path(), {"--translate=t.po", "R.BAS", "NONE", "P.BAS"});
  // A single failed source makes the status 1, even though P.BAS was translated. The messages
  // below come in the order of the arguments.
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err,
            "quorvane: cannot replace R.BAS: it is read-only\n"
            "quorvane: cannot open NONE.BAS: No such file or directory\n");
  EXPECT_EQ(dir.Read("R.BAS"), "PRINT \"Yes\"\r\n");
  // The refusal has to come before the backup is made, or R.BAS~ would be left behind with nothing
  // replaced.
  EXPECT_FALSE(dir.Exists("R.BAS~"));
  EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"Ja\"\r\n");
}

// The translation itself must be the same as without the option; the missing P.BAS~ is the whole
// difference.
TEST(Translation, NoBackupKeepsNoOldSource) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Yes\"\r\n");
  dir.Write("t.po", Po("msgid \"Yes\"\nmsgstr \"Ja\"\n"));
  const RunResult run = RunQuorvane(dir.path(), {"--translate=t.po", "--no-backup", "P.BAS"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"Ja\"\r\n");
  EXPECT_FALSE(dir.Exists("P.BAS~"));
}

TEST(Translation, APoFileThatCannotBeReadChangesNothing) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Yes\"\r\n");
  dir.Write("bad.po", Po("msgid \"Yes\"\nmsgstr \"Ja\"\n\nmsgid \"No\"\n"));
  const auto before = dir.Snapshot();
  const std::pair<std::string, std::string> failures[] = {
      {"--translate=bad.po", "quorvane: bad.po:7: missing 'msgstr' section\n"},
      {"--translate=none.po", "quorvane: cannot open none.po: No such file or directory\n"},
  };
  for (const auto& [option, err] : failures) {
    const RunResult run = RunQuorvane(dir.path(), {option, "P.BAS"});
    // Status 2 rather than 1: the trouble lies with the PO file, not with a source. The sound
    // entry for "Yes" ahead of the broken one must not be used either, which the unchanged
    // snapshot shows.
    EXPECT_EQ(run.Status, 2) << option;
    EXPECT_EQ(run.Err, err) << option;
    EXPECT_EQ(dir.Snapshot(), before) << option;
  }
}

// An output that is a file the run reads is refused before anything is
// read or written: the PO file, a list of names.
TEST(Translation, AnOutputThatIsAnInputOfTheRunIsRefused) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Yes\"\r\n");
  dir.Write("t.po", Po("msgid \"Yes\"\nmsgstr \"Ja\"\n"));
  dir.Write("names.txt", "P.BAS\n");
  // The target is relative, so it is looked up in the folder of the link and leads to the t.po
  // written above.
  symlink("t.po", (dir / "link.po").c_str());
  const auto before = dir.Snapshot();
  // The link case shows that the files are compared and not their names: link.po is refused as the
  // output, and the message gives t.po as the input it leads to. The cases with --files-from name
  // no source, as the list supplies P.BAS.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--translate=t.po", "-o", "t.po", "P.BAS"},
       "cannot create t.po: it is the PO file t.po of this run"},
      {{"--translate=t.po", "-o", "link.po", "P.BAS"},
       "cannot create link.po: it is the PO file t.po of this run"},
      {{"--translate=t.po", "--files-from=names.txt", "-o", "names.txt"},
       "cannot create names.txt: it is the list of names names.txt of this run"},
      {{"--po", "--files-from=names.txt", "-o", "names.txt"},
       "cannot create names.txt: it is the list of names names.txt of this run"},
  };
  for (const auto& [args, err] : cases) {
    const RunResult run = RunQuorvane(dir.path(), args);
    EXPECT_EQ(run.Status, 2) << err;
    EXPECT_EQ(run.Err, "quorvane: " + err + "\n");
    // The cases share one folder, so a case that changed something would also upset those after
    // it; comparing on each turn names the first to do so.
    EXPECT_EQ(dir.Snapshot(), before) << err;
  }
}

// A PO file that is no regular file, or too large to be one a translator
// hands back, or that holds a NUL byte, is refused before a source is
// touched.
TEST(Translation, APoFileThatCannotBeTheTranslationsIsRefused) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Yes\"\r\n");
  // Here the PO file holds the two characters \0, an escape that gives a NUL once the string is
  // read. The next file has the NUL byte itself.
  dir.Write("nul.po", Po("msgid \"Yes\"\nmsgstr \"J\\0a\"\n"));
  // The length is given because building the string from the literal alone would stop at the NUL.
  // It counts 12 bytes for the msgid line and 13 for the msgstr line, the NUL among them.
  dir.Write("raw.po", Po(std::string("msgid \"Yes\"\nmsgstr \"J\0a\"\n", 25)));
  // Reading /dev/zero never comes to an end, and opening a FIFO to read waits for a writer that
  // does not exist here. A run that did not look at the kind of file first would hang instead of
  // failing.
  symlink("/dev/zero", (dir / "zero.po").c_str());
  mkfifo((dir / "fifo.po").c_str(), 0600);
  // Too large, and no bytes to read: made in a folder of its own, which is
  // not read whole to compare.
  ScratchDir large;
  const int big = open((large / "big.po").c_str(), O_WRONLY | O_CREAT, 0644);
  // (256 << 20) + 1 is 268435457 bytes, one more than 256 MiB, so the test sits right at the
  // limit. ftruncate sets the size without writing data. A failed open gives -1 and stops the test
  // here as well.
  ASSERT_EQ(ftruncate(big, (256 << 20) + 1), 0);
  close(big);
  // A snapshot records a link by its target and does not follow it, so the large file stays out of
  // the comparison while the run still reaches it as big.po.
  symlink((large / "big.po").c_str(), (dir / "big.po").c_str());
  const auto before = dir.Snapshot();
  const std::pair<std::string, std::string> failures[] = {
      {"nul.po", "quorvane: nul.po:5: a string holds a NUL byte\n"},
      {"raw.po", "quorvane: raw.po:5: a string holds a NUL byte\n"},
      {"zero.po", "quorvane: cannot use zero.po: it is not a regular file\n"},
      {"fifo.po", "quorvane: cannot use fifo.po: it is not a regular file\n"},
      {"big.po", "quorvane: cannot use big.po: it is larger than 256 MiB\n"},
  };
  for (const auto& [po, err] : failures) {
    const RunResult run = RunQuorvane(dir.path(), {"--translate=" + po, "P.BAS"});
    EXPECT_EQ(run.Status, 2) << po;
    EXPECT_EQ(run.Err, err) << po;
    EXPECT_EQ(dir.Snapshot(), before) << po;
  }
}

// Entries with a context or plural forms are no literal's: they are
// counted on standard error, and the others go in.
TEST(Translation, EntriesNoLiteralHasAreCounted) {
  // "Yes" occurs twice in the PO file, first with a context and then without. If the context were
  // ignored, the literal could turn into "Oui"; the source must come out with "Ja".
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"Yes\"\r\n");
  dir.Write("t.po",
            Po("msgctxt \"menu\"\nmsgid \"Yes\"\nmsgstr \"Oui\"\n\nmsgid \"Yes\"\nmsgstr \"Ja\"\n\n"
               "msgid \"No\"\nmsgid_plural \"Nos\"\nmsgstr[0] \"Nein\"\n\n"
               "msgid \"Up\"\nmsgid_plural \"Ups\"\nmsgstr[0] \"Hoch\"\n"));
  const RunResult run = RunQuorvane(dir.path(), {"--translate=t.po", "--no-backup", "P.BAS"});
  // Entries passed over are worth a warning but are no failure, so the status stays 0. The counts
  // also try both wordings, 1 entry and 2 entries.
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err,
            "quorvane: warning: 1 entry with a context (msgctxt) was passed over: no literal of a "
            "source has one\n"
            "quorvane: warning: 2 entries with plural forms (msgid_plural) were passed over: no "
            "literal of a source "
            "has one\n");
  EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"Ja\"\r\n");
}

}  // namespace
}  // namespace quorvane::testing
