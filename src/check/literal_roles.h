// The role of each literal of a logical line, read from the code around
// it: what the program does with the text, as BASIC's statements say
// (check/statement_roles.h). A literal given to PLAY or DRAW, directly or
// through a variable that is; one compared with =, <>, <, > or in a CASE,
// or searched with INSTR, or a table MID$ takes pieces of; one given to a
// statement or function that opens, loads or names a file, directly,
// through a variable, or joined in code to a file extension; or one letter
// long: none of these is prose, and a person would not fix a word of it.
// A variable is the code's own: one the program compares with a literal
// anywhere, searches, plays or opens makes a literal assigned to it one of
// those too, and so does a parameter of a SUB or FUNCTION for the literal
// a call gives it.
// A compared or searched literal with a blank in it is text a user reads
// (IF A$ = "Recieve File"), so it stays prose; and a literal a statement
// shows (PRINT, INPUT) is prose whatever else is done with the same text.
//
// A program that has a PLAY or DRAW statement may keep its command strings
// elsewhere (in DATA): a literal there that reads as such a string, a run
// of the statement's command letters, notes and numbers, is one, unless
// all its words are words of the dictionary.
#ifndef QUORVANE_CHECK_LITERAL_ROLES_H_
#define QUORVANE_CHECK_LITERAL_ROLES_H_

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "basic/scan_state.h"
#include "check/statement_roles.h"
#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

// A piece of the code of a logical line.
enum class TokenKind { kWord, kNumber, kOperator, kLiteral, kColon };

struct CodeToken {
  TokenKind Kind = TokenKind::kWord;
  std::string_view Text;  // of a literal, its text between the quotes
  std::size_t Item = 0;   // of a literal, its index in the line's items
};

// What the whole program does, read ahead of its check.
struct ProgramRoles {
  bool Plays = false;  // it has a PLAY statement
  bool Draws = false;  // it has a DRAW statement
  // The variables (in lower case, with their suffix) it gives to PLAY,
  // DRAW or a file statement, and so what a literal assigned to one is.
  std::unordered_map<Text, LiteralRole, TextHash, std::equal_to<>> Variables;
  // Its SUBs and FUNCTIONs (in lower case), with their parameters' keys: a
  // literal given to a parameter has the role of that variable.
  std::unordered_map<Text, std::vector<Text>, TextHash, std::equal_to<>> Procedures;
  std::vector<CodeToken> Tokens;    // room for those of a line
  std::vector<LiteralRole> OfLine;  // of each item of the line being checked

  void Clear();
};

// The code of line, whose literals and comments are items, as tokens: a
// literal is one, the comment and what follows it none.
void ReadCodeTokens(std::string_view line, const std::vector<LineItem>& items,
                    std::vector<CodeToken>& tokens);

// Adds what the code of a logical line does to program.
void ReadProgramRoles(std::string_view line, const std::vector<LineItem>& items,
                      ProgramRoles& program);

// The role of each item of the line into roles, one an item (kProse for a
// comment).
void FindLiteralRoles(std::string_view line, const std::vector<LineItem>& items,
                      ProgramRoles& program, std::vector<LiteralRole>& roles);

// Whether text reads whole as a command string of PLAY (notes A to G with
// their sharps, flats, lengths and dots; O, L, T, P, N, V with a number;
// ML, MN, MS, MF, MB; < and >) or of DRAW (U, D, L, R, E, F, G, H with or
// without a number, B and N before them; M x,y; A, TA, C, S with a number;
// P with two), blanks and semicolons between commands, in any case.
bool IsMusic(std::string_view text);
bool IsDrawing(std::string_view text);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_LITERAL_ROLES_H_
