// What BASIC's statements and functions do with a literal given to them,
// for telling text a person reads from text the program uses: music for
// PLAY, turtle drawing for DRAW, a file name for OPEN, a string INSTR
// searches, a value CASE compares. The table is BASIC's own (QBasic's and
// QB64's statements, QB64's also without their leading "_", as $NOPREFIX
// lets a program write them), not words of any program.
#ifndef QUORVANE_CHECK_STATEMENT_ROLES_H_
#define QUORVANE_CHECK_STATEMENT_ROLES_H_

#include <string_view>

namespace quorvane {

// What the code does with a literal. kProse: nothing the check knows of,
// or it shows it (PRINT, INPUT, a value assigned); the others are no prose.
enum class LiteralRole {
  kProse,
  kMusic,     // a command string for PLAY
  kDrawing,   // a command string for DRAW
  kCompared,  // compared with =, <>, <, >, or in a CASE
  kSearched,  // searched with INSTR, or a table MID$ takes pieces of
  kFileName,  // a file, folder or device the code opens, loads or names
  kLetter,    // one letter long: a key, a mode, a flag
};

// Where a literal stands to its statement or function.
enum class RolePlace {
  kStatement,      // anywhere in the statement that starts with the name
  kArgument,       // anywhere among the arguments of the function called name
  kFirstArgument,  // the function's first argument, the literal alone
};

struct StatementRole {
  std::string_view Name;  // in capitals, with its type suffix
  LiteralRole Role;
  RolePlace Place;
};

// The statement or function called name (in any case, with its suffix);
// nullptr for one that gives its literals no role.
const StatementRole* FindStatementRole(std::string_view name);

// Whether the statement that starts with the keyword name (in any case)
// reads its "=" as a comparison throughout (IF, WHILE, CASE, PRINT...):
// elsewhere the first "=" of a statement assigns.
bool ComparesThroughout(std::string_view name);

// Whether the statement that starts with name (in any case) shows its
// literals to the user (PRINT, INPUT, LINE INPUT, _PRINTSTRING...): they
// are prose there, whatever else the program does with the same text.
bool ShowsItsLiterals(std::string_view name);

// A few words of what the code does, for a translator's note: "compared",
// "played"...
std::string_view RoleDoing(LiteralRole role);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_STATEMENT_ROLES_H_
