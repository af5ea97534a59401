// What the check reports of real-looking programs: the built binary with
// the system's en_US dictionary (the project's small one knows too few
// words to show a filter), each filter with a case that keeps a real typo
// next to what it leaves out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

struct FilterCase {
  const char* What;
  std::string Source;             // P.BAS
  std::vector<std::string> Args;  // before the source, after --check /C
  std::string Out;
  std::string Name = "P.BAS";  // the source's
};

// Comments of a program written in Dutch: 14 lines, over a hundred words of
// three letters or more, most of them unknown.
const std::string kDutchComments =
    "' Hier tekenen we het speelveld met alle muren en de vijanden\r\n"
    "' De speler beweegt met de pijltjestoetsen naar links of rechts\r\n"
    "' Als de tijd voorbij is dan stopt het spel meteen\r\n"
    "' Bewaar de hoogste score in een bestand op de schijf\r\n"
    "' Elke vijand krijgt een eigen snelheid en een eigen kleur\r\n"
    "' Controleer of de kogel een muur of een vijand raakt\r\n"
    "' Teken de punten bovenaan het scherm na elke ronde\r\n"
    "' Wacht tot de speler een toets indrukt om verder te gaan\r\n"
    "' Het niveau wordt moeilijker naarmate de speler meer punten heeft\r\n"
    "' Laad de plaatjes en de geluiden voordat het spel begint\r\n"
    "' Zet alle variabelen terug op nul voor een nieuw spel\r\n"
    "' Tekent een ontploffing waar de raket de grond raakt\r\n"
    "' Verplaatst alle vijanden een stap omlaag zodra zij de rand bereiken\r\n"
    "' Speelt een geluid wanneer de speler een extra leven verdient\r\n";

// A word made up for a program, written three times.
const std::string kCoinedWord =
    "PRINT \"Pay in ZORBLATS, teh coin\"\r\nPRINT \"ZORBLATS for teh king\"\r\n"
    "PRINT \"More ZORBLATS to teh bank\"\r\n";

// A program long enough that most of its lines are passed over as quiet
// (no literal, comment or continuation): its names stand in such lines,
// one far in, one just before a continued line, which ends the run of
// quiet lines there.
std::string ProgramOfQuietNames() {
  const auto quiet = [](int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "x = x + 1\r\n";
    return text;
  };
  return quiet(100) + "zorblax = 2\r\n" + quiet(100) + "PRINT \"a\"\r\n" + quiet(50) +
         "quuxle = 3\r\ny = 1 + _\r\n2\r\n" + quiet(100) + "' zorblax and quuxle, teh end\r\n";
}

const FilterCase kCases[] = {
    {"a word before \"!\" and after \"#\" is checked, a name is not",
     "PRINT \"Menu event recieved! transfered!\"\r\nPRINT \"#Recieve File\": SCORE!X = NAME$\r\n",
     {},
     "P.BAS:1:19: recieved\nP.BAS:1:29: transfered\nP.BAS:2:9: Recieve\n"},
    {"hot keys are part of their word",
     "PRINT \"(F)alse (O)verwrite Q)uit (S)aev\"\r\n"
     "PRINT \"<C>ontinue [M]ain <Q>iut (c)Copyright (c)Copyrihgt\"\r\n",
     {},
     "P.BAS:1:34: Saev\nP.BAS:2:26: Qiut\nP.BAS:2:49: Copyrihgt\n"},
    {"a mixed-case run is checked in its parts",
     "PRINT \"TXTFiles BallX getRecievedData\"\r\n",
     {},
     "P.BAS:1:26: Recieved\n"},
    {"URLs, e-mail, file names, paths and hexadecimal are no prose",
     "PRINT \"see https://www.qbzz.org/gaem me@exmpl.org setup.exe *.TXT data\\lvel1.dat &HFFAB "
     "#BEEFED Warnig\"\r\n",
     {},
     "P.BAS:1:97: Warnig\n"},
    {"packed data and code in braces are no prose, a list and a comment in braces are",
     "A$ = \":UBYDBYD842Q@842UBYD:UB:UBY@842QBXD:\"\r\nPRINT \"vol,sycn,len\"\r\n"
     "DATA \"{#tabi}\", \"consts::={const:1}\", \"{rotate on X-axsi}\"\r\n",
     {},
     "P.BAS:2:12: sycn\nP.BAS:3:53: axsi\n"},
    {"a table of keywords in alphabetical order is code, a menu of them is not",
     "DATA \" SEEK SEEKEQ SEEKGE SEG SELECT SHARED \"\r\n"
     "PRINT \"P=PLAY O=OPEN C=CLOSE S=STOP L=LOOOP\"\r\n",
     {},
     "P.BAS:2:39: LOOOP\n"},
    {"encoded data is no prose",
     "A$ = \"WciL>WciL>Wc98d@F500P00048T1I\" + \"mjWkSKkfdE SSSSS Warnig\"\r\n",
     {},
     "P.BAS:1:58: Warnig\n"},
    {"ASCII art, fill and placeholders are no prose, a typo of a repeated letter is",
     "PRINT \"# #L ttt L  ttttLtt.\"\r\nPRINT \"SSSS, zzz WWWW tooo hot\"\r\nPRINT "
     "\"WHEEELING\"\r\n"
     "' the DEFxxx and GADGETxxx BOXXX\r\n",
     {},
     "P.BAS:2:23: tooo\nP.BAS:3:8: WHEEELING\nP.BAS:4:28: BOXXX\n"},
    {"the misses: a keyword before a word and more punctuation is prose, a commented-out PRINT's "
     "text is "
     "prose, two known words two vowels from a word are its typo, a keyword or computing word "
     "inside a "
     "sentence is a word, the word glued to REM in a numbered line is read whole",
     "' does not wrok!!!\r\n' not wrok!\r\n'    PRINT \"Unabel to open the file.\"; fliename$\r\n"
     "PRINT \"MASTERPEACE FULLSCREEN\"\r\n' put it into a strig and go, STRIG reads the stick\r\n"
     "PRINT \"Sav work?\"\r\n20 REMEMBR TO SAVE\r\n30 REMEMBER TO SAVE\r\n",
     {},
     "P.BAS:1:12: wrok\nP.BAS:2:7: wrok\nP.BAS:3:13: Unabel\nP.BAS:4:8: MASTERPEACE\nP.BAS:5:17: "
     "strig\n"
     "P.BAS:6:8: Sav\nP.BAS:7:4: REMEMBR\n"},
    {"a numbered line and an assembly instruction commented out are code, the assembly's own "
     "comment and "
     "prose that starts with a number are not",
     "'4410 IF SHPX = 0 THEN GOSUB 4500\r\n' mov ax,bx ; the secnod register\r\n' 20 tiems the "
     "speed\r\n",
     {},
     "P.BAS:2:19: secnod\nP.BAS:3:6: tiems\n"},
    {"commented-out code is not checked, prose that starts with a keyword is",
     "' ydatabase(i) = xmatrx + 1\r\n'pcountquadlet = 0\r\n' PRINT xpos$; ylenght\r\n"
     "' If you need it, then go ahaed\r\n' x = current x xoordinate\r\n"
     "''    backrightidx = m\r\n'' no assembley\r\n",
     {},
     "P.BAS:4:27: ahaed\nP.BAS:5:17: xoordinate\nP.BAS:7:7: assembley\n"},
    {"an instruction of any processor with an operand only assembly writes is code, its own "
     "comment and prose with a number are not",
     "x = 1 '   ' ldz $00\r\n' jsr _LVODraw ; draw teh line\r\n' lodd $00 into the register\r\n",
     {},
     "P.BAS:2:23: teh\nP.BAS:3:3: lodd\n"},
    {"the parts of the program's names joined by _ or by case are its words, a typo of one is not",
     "file_new_csrc_menu = 1: sndMarvin& = 2\r\n' the csrc menu and the marvin sound, not the "
     "cscr menu\r\n",
     {},
     "P.BAS:2:47: cscr\n"},
    {"a parameter with a type suffix is code unless an edit makes it a known word, a name after "
     "$ is no prose, an amount is",
     "' > skipping unused SUB hsl2rgb (hue!, sat!, lum!, smalest!)\r\nPRINT \"$VER: GuiApp 1.0 for "
     "$5 mroe\"\r\n",
     {},
     "P.BAS:1:52: smalest\nP.BAS:2:32: mroe\n"},
    {"a keyword in capitals and its arguments commented out are code, a keyword mistyped or "
     "words joined by a hyphen are not",
     "' PRINT ndx\r\n' NEXT Jdx, Idx\r\n'      IF nrand < 10 THNE\r\n'digger: leftx = 6\r\n"
     "' GET slider and slider-numbrs\r\n",
     {},
     "P.BAS:3:11: nrand\nP.BAS:3:22: THNE\nP.BAS:5:25: numbrs\n"},
    {"the lower-case prefix of a camelCase name is no word, its capitalised parts are",
     "' copy the palette of dstImg to srcImg in getRecievedData\r\n",
     {},
     "P.BAS:1:46: Recieved\n"},
    {"a key's name in prose is a key, not a computing word mistyped",
     "' Esc aborts, PAGEUP/DOWN pages, and teh end\r\n",
     {},
     "P.BAS:1:38: teh\n"},
    {"a call written as C is code, a plural in parentheses and an empty call in prose are not",
     "PRINT #2, \" fclose(han);\"\r\nPRINT #2, \" num = fwrite(&\"; b$\r\n"
     "PRINT \"Open the fiel(s); call draww() once\"\r\n",
     {},
     "P.BAS:3:17: fiels\nP.BAS:3:31: draww\n"},
    {"the names a declaration in a comment gives a type, not a typo before the as of prose",
     "' Once FUNCTION Texel& (ccol As Single, rrow AS _UNSIGNED LONG), now teh one\r\n"
     "' DIM SHARED xposs AS INTEGER\r\n' wiat as long as it takes, (stpe as long as it can)\r\n",
     {},
     "P.BAS:1:70: teh\nP.BAS:3:3: wiat\nP.BAS:3:30: stpe\n"},
    {"a name after by, not a typo that starts a sentence there nor a known name mistyped",
     "' By Zorbul Kushwaha, teh best\r\n' Move by Presing the key\r\nPRINT \"by Steve "
     "Nunnaly\"\r\n"
     "' by Stvee Nunnaly\r\n",
     {},
     "P.BAS:1:23: teh\nP.BAS:2:11: Presing\nP.BAS:4:6: Stvee\n"},
    {"and a comment after the code is",
     "ymatrx = 0\r\n' ymatrx = 1 ' the ymatrx is recieved\r\n",
     {},
     "P.BAS:2:30: recieved\n"},
    {"the program's own names",
     "ymatrx = 1: DIM regiony(5)\r\nSUB DrawBoxx: END SUB\r\nLabelz:\r\n"
     "' regiony and ymatrx from DrawBoxx, see LABELZ, teh end\r\n",
     {},
     "P.BAS:4:49: teh\n"},
    {"the program's names in the lines of code alone",
     ProgramOfQuietNames(),
     {},
     "P.BAS:356:23: teh\n"},
    {"the words of the program's file name, not a typo beside them",
     "PRINT \"Pooyan by Tomi Mäkelä\"\r\n' Pooyan's sprites by TOMI MAKELA, teh best\r\n",
     {},
     "Tomi-Makela_Pooyan2.bas:1:23: Mäkelä\nTomi-Makela_Pooyan2.bas:2:36: teh\n",
     "Tomi-Makela_Pooyan2.bas"},
    {"BASIC's keywords and computing words",
     "' GOSUB the LTRIM and NEWIMAGE of png and wav, jpg, SUBs, recieved\r\n' globals, asm, "
     "DDA\r\n",
     {},
     "P.BAS:1:59: recieved\n"},
    {"two words written as one, but not a typo that reads as two",
     "PRINT \"FULLSCREEN menuitem IMAGEFILE BEETWEEN conntest settind\"\r\n",
     {},
     "P.BAS:1:38: BEETWEEN\nP.BAS:1:47: conntest\nP.BAS:1:56: settind\n"},
    {"a word written in syllables is the word they make, a prefix before a hyphen no word, a typo "
     "found",
     "DATA \"And heav-en and na-ture sing, lit-tle gen-tle-men\"\r\nDATA \"na-tuer well-knwon "
     "pre-run pre-rnu\"\r\n",
     {},
     "P.BAS:2:10: tuer\nP.BAS:2:20: knwon\nP.BAS:2:38: rnu\n"},
    {"another language is counted, a short English text with two typos reported",
     "' Dit is een opmerking van het spel en de regels\r\nPRINT \"Helo wrold, this is fine\"\r\n",
     {},
     "P.BAS:2:8: Helo\nP.BAS:2:13: wrold\n"},
    {"where the comments are in another language, a short one is too, but not a typo, an English "
     "one "
     "or a literal",
     kDutchComments + "' achtergrond\r\n' recieved\r\n' the scroe\r\nPRINT \"snelheid\"\r\n",
     {},
     "P.BAS:16:3: recieved\nP.BAS:17:7: scroe\nP.BAS:18:8: snelheid\n"},
    {"where the comments are in another language, a short one of words they use again is too, and "
     "one half unknown, but not a typo beside them",
     kDutchComments + "' zwart\r\n' groen\r\n' zwart\r\n' groen\r\n' wrold\r\n' groen zwart\r\n"
                      "' zwart scroe\r\n' array karakters\r\n",
     {},
     "P.BAS:19:3: wrold\nP.BAS:21:9: scroe\n"},
    {"the unknown words of a comment in another language are of it elsewhere in the source, a typo "
     "beside them is not",
     "' Teken de vijanden en de muren op het scherm\r\n' This draws the game\r\n' muren, "
     "vijanden\r\n' the vijanden, teh end\r\n",
     {},
     "P.BAS:4:7: vijanden\nP.BAS:4:17: teh\n"},
    {"a source in CP850 whose acute accent stands for an apostrophe, a typo beside it",
     "PRINT \"THEY\xEFVE GONE, THEY\xEFRE HREE\"\r\n",
     {},
     "P.BAS:1:30: HREE\n"},
    {"a word no one edit makes known is the program's own from its third finding in a source on, a "
     "typo is not",
     kCoinedWord,
     {},
     "P.BAS:1:15: ZORBLATS\nP.BAS:1:25: teh\nP.BAS:2:8: ZORBLATS\nP.BAS:2:21: teh\nP.BAS:3:25: "
     "teh\n"},
    {"--all-words=names reports the word each time",
     kCoinedWord,
     {"--all-words=names"},
     "P.BAS:1:15: ZORBLATS\nP.BAS:1:25: teh\nP.BAS:2:8: ZORBLATS\nP.BAS:2:21: teh\nP.BAS:3:13: "
     "ZORBLATS\n"
     "P.BAS:3:25: teh\n"},
    {"an unknown capitalised word inside a sentence is a name; one an edit makes known, one that "
     "starts the text and one in capitals are checked",
     "PRINT \"Thanks to Yliluoma for teh help\"\r\nPRINT \"Press the Entre key\"\r\n"
     "PRINT \"Zorbax says THANKS TO YLILUOMA\"\r\n",
     {},
     "P.BAS:1:31: teh\nP.BAS:2:18: Entre\nP.BAS:3:8: Zorbax\nP.BAS:3:30: YLILUOMA\n"},
    {"--all-words=capitalised checks a capitalised word inside a sentence",
     "PRINT \"Thanks to Yliluoma for teh help\"\r\n",
     {"--all-words=capitalised"},
     "P.BAS:1:18: Yliluoma\nP.BAS:1:31: teh\n"},
    {"a capitalised word two texts write alike is a name of the program, one a consonant away "
     "from a word too, a misspelling twice is not",
     "' Zanthor's castle\r\nPRINT \"Zanthor waits\"\r\nPRINT \"Gaurd it\"\r\n"
     "PRINT \"Gaurd teh gate\"\r\n' Heitor wrote it\r\nPRINT \"Heitor\"\r\n"
     "PRINT \"Dont go\"\r\n' Dont stop\r\n",
     {},
     "P.BAS:3:8: Gaurd\nP.BAS:4:8: Gaurd\nP.BAS:4:14: teh\nP.BAS:7:8: Dont\nP.BAS:8:3: "
     "Dont\n"},
    {"--all-words=repeated checks such a word",
     "' Zanthor's castle\r\nPRINT \"Zanthor waits\"\r\n",
     {"--all-words=repeated"},
     "P.BAS:1:3: Zanthor's\nP.BAS:2:8: Zanthor\n"},
    {"a word of letters no English syllables make, which no two edits make a known word, is not "
     "English; a typo with such letters is",
     "' de hoofdkleur is groen\r\n' tbe score\r\n' negativliy affects stats\r\n",
     {},
     "P.BAS:1:20: groen\nP.BAS:2:3: tbe\nP.BAS:3:3: negativliy\n"},
    {"--all-words=letters checks such a word",
     "' de hoofdkleur is groen\r\n",
     {"--all-words=letters"},
     "P.BAS:1:6: hoofdkleur\nP.BAS:1:20: groen\n"},
    {"a prefix and a known word are a word of English, a typo that parts so is not",
     "' unhighlighted items, overides teh rest\r\n",
     {},
     "P.BAS:1:24: overides\nP.BAS:1:33: teh\n"},
    {"--all-words=prefixes checks such a word",
     "' unhighlighted items\r\n",
     {"--all-words=prefixes"},
     "P.BAS:1:3: unhighlighted\n"},
    {"--all-words turns the filters off",
     "ymatrx = 1 ' ymatrx at www.qbzz.org, GOSUB\r\n",
     {"--all-words"},
     "P.BAS:1:14: ymatrx\nP.BAS:1:24: www\nP.BAS:1:28: qbzz\nP.BAS:1:38: GOSUB\n"},
    {"--all-words=LIST those named",
     "ymatrx = 1 ' ymatrx at www.qbzz.org, GOSUB\r\n",
     {"--all-words=names,keywords"},
     "P.BAS:1:14: ymatrx\nP.BAS:1:38: GOSUB\n"},
};

bool HasDictionary() { return !ReadFile("/usr/share/hunspell/en_US.aff").empty(); }

RunResult CheckWithEnglish(const ScratchDir& dir, std::vector<std::string> args) {
  setenv("DICPATH", "", 1);
  args.insert(args.begin(), {"--check", "--lang=en_US"});
  return RunQuorvane(dir.path(), args);
}

TEST(CheckFilters, FindingsOfSources) {
  if (!HasDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  for (const FilterCase& c : kCases) {
    ScratchDir dir;
    dir.Write(c.Name, c.Source);
    std::vector<std::string> args = {"/C"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    args.push_back(c.Name);
    const RunResult run = CheckWithEnglish(dir, args);
    EXPECT_EQ(run.Out, c.Out) << c.What;
    EXPECT_EQ(run.Status, c.Out.empty() ? 0 : 1) << c.What << ": " << run.Err;
  }
}

TEST(CheckFilters, TextsInAnotherLanguageAreCountedOnStandardError) {
  if (!HasDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  ScratchDir dir;
  dir.Write("A.BAS",
            "' Dit is een opmerking van het spel en de regels\r\nPRINT \"Tama on suomea eika "
            "englantia\"\r\n");
  dir.Write("B.BAS", "' Dit is een opmerking van het spel en de regels\r\n");
  RunResult run = CheckWithEnglish(dir, {"/C", "A.BAS", "B.BAS"});
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(
      run.Err,
      "0 misspelled words in 0 of 2 sources\n"
      "quorvane: 3 texts in 2 sources left out as another language (--all-words checks them)\n");
  EXPECT_EQ(run.Status, 0);
  run = CheckWithEnglish(dir, {"-q", "/C", "A.BAS", "B.BAS"});
  EXPECT_EQ(run.Err, "");
  run = CheckWithEnglish(dir, {"--all-words", "B.BAS"});
  EXPECT_EQ(run.Err, "");
  run = CheckWithEnglish(dir, {"--all-words=language", "/C", "B.BAS"});
  EXPECT_EQ(run.Out,
            "B.BAS:1:10: een\nB.BAS:1:14: opmerking\nB.BAS:1:28: het\nB.BAS:1:32: "
            "spel\nB.BAS:1:43: regels\n");
}

TEST(CheckFilters, ShortCommentsOfASourceInAnotherLanguageAreCountedToo) {
  if (!HasDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  ScratchDir dir;
  dir.Write("C.BAS", kDutchComments + "' achtergrond\r\n");
  dir.Write("E.BAS", "' achtergrond\r\n");  // a source of its own
  RunResult run = CheckWithEnglish(dir, {"/C", "C.BAS", "E.BAS"});
  EXPECT_EQ(run.Out, "E.BAS:1:3: achtergrond\n");
  EXPECT_EQ(
      run.Err,
      "1 misspelled word in 1 of 2 sources; 1 in en_US, 1 in another language\n"
      "quorvane: 15 texts in 1 source left out as another language (--all-words checks them)\n");
  run = CheckWithEnglish(dir, {"--all-words=language", "/C", "C.BAS"});
  EXPECT_EQ(run.Out.substr(run.Out.rfind("C.BAS:")), "C.BAS:15:3: achtergrond\n");
}

// A source whose comments are in a language a dictionary given knows is
// checked in it, and counted in it; without that dictionary it is left
// out as another language.
TEST(CheckFilters, ASourceIsCheckedInTheLanguageOfItsComments) {
  if (!HasDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  ScratchDir dir;
  std::string words;  // the Dutch words of the comments, each once
  for (std::size_t at = 0; at < kDutchComments.size();) {
    const std::size_t end = kDutchComments.find_first_of(" \r\n'", at);
    const std::string word = kDutchComments.substr(at, end - at);
    if (!word.empty() && words.find("\n" + word + "\n") == std::string::npos) words += word + "\n";
    at = end + 1;
  }
  dir.Write("nl_TEST.aff", "SET UTF-8\n");
  dir.Write("nl_TEST.dic", "1\n" + words);
  dir.Write("D.BAS", kDutchComments + "' Als de tjid voorbij is dan stopt het spel\r\n");
  dir.Write("E.BAS", "' The player moves with the arrow keys, teh end\r\n");
  setenv("DICPATH", dir.path().c_str(), 1);
  RunResult run = RunQuorvane(dir.path(), {"--check", "--lang=en_US", "/C", "D.BAS", "E.BAS"});
  EXPECT_EQ(run.Out, "E.BAS:1:41: teh\n");
  EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')),
            "1 misspelled word in 1 of 2 sources; 1 in en_US, 1 in another language");
  run = RunQuorvane(dir.path(), {"--check", "--lang=en_US,nl_TEST", "/C", "D.BAS", "E.BAS"});
  EXPECT_EQ(run.Out, "D.BAS:15:10: tjid\nE.BAS:1:41: teh\n");
  EXPECT_EQ(run.Err, "2 misspelled words in 2 of 2 sources; 1 in en_US, 1 in nl_TEST\n");
}

TEST(CheckFilters, TheProgramsOwnWordsAreCountedInEachSource) {
  if (!HasDictionary()) GTEST_SKIP() << "no en_US dictionary installed";
  ScratchDir dir;
  dir.Write("A.BAS", kCoinedWord);
  dir.Write("B.BAS", "PRINT \"ZORBLATS\"\r\n");
  const RunResult run = CheckWithEnglish(dir, {"-q", "A.BAS", "B.BAS"});
  EXPECT_EQ(run.Out.substr(run.Out.find("B.BAS")), "B.BAS:1:8: ZORBLATS\n");
}

TEST(CheckFilters, AnUnknownFilterIsAUsageError) {
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"x\"\r\n");
  const RunResult run = CheckWithEnglish(dir, {"--all-words=names,nouns", "P.BAS"});
  EXPECT_EQ(run.Err,
            "quorvane: option '--all-words' names no filter 'nouns' (prose, code, names, keywords, "
            "compounds, language, roles, capitalised, repeated, letters, prefixes)\nTry 'quorvane "
            "--help'.\n");
  EXPECT_EQ(run.Status, 2);
}

}  // namespace
}  // namespace quorvane::testing
