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

#include "basic/line_items.h"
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

// What a statement's tokens are inside: for each, the index of the "(" of
// the innermost parentheses around it (npos outside any), and whether a
// literal of the statement is a file's extension. Found once a statement,
// so that each literal's role is found without a walk over the statement.
struct StatementShape {
  std::vector<std::size_t> Enclosing;  // by index from the statement's Begin
  bool HasExtension = false;
};

// The reading of the code of one logical line for roles, a batch of its
// items at a time, in room for a bounded number of tokens: a statement is
// taken when it ends, and one of more tokens than the room holds (no
// program has one) is read in windows, each with the statement's first
// tokens and the last of the window before, a literal's role read from
// the window it stands in.
struct RoleReading {
  std::string_view Line;
  std::size_t From = 0;       // the bytes of Line read so far
  std::size_t ItemsRead = 0;  // the items of Line read so far
  bool Ended = false;         // its comment was read: its code is done
  bool LineStart = true;      // the first of Tokens is the line's first token
  std::size_t Fresh = 0;      // the literals of Tokens from here on have no role yet
  std::vector<CodeToken> Tokens;
  StatementShape Shape;  // room for the statement's
  // With the roles of literals: takes each literal's index in the line and
  // its role. Null: what the program does is read.
  void (*Found)(void* to, std::size_t item, LiteralRole role) = nullptr;
  void* To = nullptr;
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
  RoleReading Reading;              // room for the reading of a line
  std::vector<LiteralRole> OfLine;  // of each item of the line being checked
  // Of a line read in batches (Batched), instead: whether each item is no
  // prose, by its index in the line.
  std::vector<bool> NotProseOfLine;
  bool Batched = false;

  void Clear();
};

// The code of line, whose literals and comments are items, as tokens: a
// literal is one, the comment and what follows it none.
void ReadCodeTokens(std::string_view line, const std::vector<LineItem>& items,
                    std::vector<CodeToken>& tokens);

// Whether the code of line, whose items are all of items, may tell a
// role: most lines do not, and need no reading.
bool MayTellRoles(std::string_view line, const std::vector<LineItem>& items);

// The reading of line for roles, begun, given the next of its items in
// order (a batch at a time, with their index in the line from
// reading.ItemsRead), and ended: with reading.Found set, each literal's
// role is handed to it; else what the code does is added to program.
void StartRoleReading(std::string_view line, RoleReading& reading);
void ReadRoleItems(const std::vector<LineItem>& items, ProgramRoles& program, RoleReading& reading);
void EndRoleReading(ProgramRoles& program, RoleReading& reading);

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
