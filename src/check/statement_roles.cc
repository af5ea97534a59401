#include "check/statement_roles.h"

#include <algorithm>
#include <cctype>

namespace quorvane {

namespace {

using enum LiteralRole;
using enum RolePlace;

// QBasic's statements and functions that take a literal they do not show,
// then QB64's.
constexpr StatementRole kRoles[] = {
    {"PLAY", kMusic, kStatement},
    {"DRAW", kDrawing, kStatement},
    {"CASE", kCompared, kStatement},
    {"OPEN", kFileName, kStatement},
    {"KILL", kFileName, kStatement},
    {"NAME", kFileName, kStatement},
    {"CHDIR", kFileName, kStatement},
    {"MKDIR", kFileName, kStatement},
    {"RMDIR", kFileName, kStatement},
    {"FILES", kFileName, kStatement},
    {"LOAD", kFileName, kStatement},
    {"SAVE", kFileName, kStatement},
    {"MERGE", kFileName, kStatement},
    {"BLOAD", kFileName, kStatement},
    {"BSAVE", kFileName, kStatement},
    {"CHAIN", kFileName, kStatement},
    {"RUN", kFileName, kStatement},
    {"INSTR", kSearched, kArgument},
    {"MID$", kSearched, kFirstArgument},
    {"_INSTRREV", kSearched, kArgument},
    {"_LOADIMAGE", kFileName, kArgument},
    {"_LOADFONT", kFileName, kArgument},
    {"_SNDOPEN", kFileName, kArgument},
    {"_SNDPLAYFILE", kFileName, kStatement},
    {"_SAVEIMAGE", kFileName, kStatement},
    {"_FILEEXISTS", kFileName, kArgument},
    {"_DIREXISTS", kFileName, kArgument},
    {"_OPENHOST", kFileName, kArgument},
    {"_OPENCLIENT", kFileName, kArgument},
};

// Statements whose every "=" compares.
constexpr std::string_view kComparing[] = {"IF",    "ELSEIF", "WHILE", "DO",    "LOOP", "UNTIL",
                                           "CASE",  "PRINT",  "?",     "LPRINT", "WRITE", "ON",
                                           "SELECT"};

// Statements that show their literals.
constexpr std::string_view kShowing[] = {"PRINT", "?",     "LPRINT",       "INPUT",
                                         "LINE",  "WRITE", "_PRINTSTRING", "_MESSAGEBOX", "_TITLE"};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Whether name is listed, written as listed or, for QB64's names, without
// their leading "_".
bool IsListed(std::string_view name, std::string_view listed) {
  return SameName(name, listed) || (listed.size() > 1 && listed[0] == '_' && SameName(name, listed.substr(1)));
}

}  // namespace

const StatementRole* FindStatementRole(std::string_view name) {
  for (const StatementRole& role : kRoles) {
    if (IsListed(name, role.Name)) return &role;
  }
  return nullptr;
}

bool ComparesThroughout(std::string_view name) {
  return std::any_of(std::begin(kComparing), std::end(kComparing),
                     [&](std::string_view listed) { return SameName(name, listed); });
}

bool ShowsItsLiterals(std::string_view name) {
  return std::any_of(std::begin(kShowing), std::end(kShowing),
                     [&](std::string_view listed) { return IsListed(name, listed); });
}

std::string_view RoleDoing(LiteralRole role) {
  switch (role) {
    case kProse:
      return "shown";
    case kMusic:
      return "played";
    case kDrawing:
      return "drawn";
    case kCompared:
      return "compared";
    case kSearched:
      return "searched";
    case kFileName:
      return "opened as a file";
    case kLetter:
      return "one letter";
  }
  return "";
}

}  // namespace quorvane
