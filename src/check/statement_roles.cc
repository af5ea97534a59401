#include "check/statement_roles.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvane {

namespace {

using enum LiteralRole;
using enum RolePlace;

// QBasic's statements and functions that take a literal they do not show,
// then QB64's.
constexpr StatementRole kRoles[] = {
    {"PLAY", kMusic, kStatement},          {"DRAW", kDrawing, kStatement},
    {"CASE", kCompared, kStatement},       {"OPEN", kFileName, kStatement},
    {"KILL", kFileName, kStatement},       {"NAME", kFileName, kStatement},
    {"CHDIR", kFileName, kStatement},      {"MKDIR", kFileName, kStatement},
    {"RMDIR", kFileName, kStatement},      {"FILES", kFileName, kStatement},
    {"LOAD", kFileName, kStatement},       {"SAVE", kFileName, kStatement},
    {"MERGE", kFileName, kStatement},      {"BLOAD", kFileName, kStatement},
    {"BSAVE", kFileName, kStatement},      {"CHAIN", kFileName, kStatement},
    {"RUN", kFileName, kStatement},        {"INSTR", kSearched, kArgument},
    {"MID$", kSearched, kFirstArgument},   {"_INSTRREV", kSearched, kArgument},
    {"_LOADIMAGE", kFileName, kArgument},  {"_LOADFONT", kFileName, kArgument},
    {"_SNDOPEN", kFileName, kArgument},    {"_SNDPLAYFILE", kFileName, kStatement},
    {"_SAVEIMAGE", kFileName, kStatement}, {"_FILEEXISTS", kFileName, kArgument},
    {"_DIREXISTS", kFileName, kArgument},  {"_OPENHOST", kFileName, kArgument},
    {"_OPENCLIENT", kFileName, kArgument},
};

// Statements whose every "=" compares.
constexpr std::string_view kComparing[] = {"IF",    "ELSEIF", "WHILE", "DO", "LOOP",
                                           "UNTIL", "CASE",   "PRINT", "?",  "LPRINT",
                                           "WRITE", "ON",     "SELECT"};

// Statements that show their literals.
constexpr std::string_view kShowing[] = {
    "PRINT", "?", "LPRINT", "INPUT", "LINE", "WRITE", "_PRINTSTRING", "_MESSAGEBOX", "_TITLE"};

char Upper(char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

// The bit of the first letter of a name, "_" aside.
constexpr std::uint32_t FirstLetterBit(std::string_view name) {
  if (!name.empty() && name[0] == '_') name.remove_prefix(1);
  if (name.empty()) return 0;
  const char first = name[0] >= 'a' && name[0] <= 'z' ? static_cast<char>(name[0] - 32) : name[0];
  return first >= 'A' && first <= 'Z' ? std::uint32_t{1} << (first - 'A') : 0;
}

constexpr std::size_t kLongestListed = 12;

// The length of a name, "_" aside.
constexpr std::size_t BareLength(std::string_view name) {
  return !name.empty() && name[0] == '_' ? name.size() - 1 : name.size();
}

// The first letters of the table's names of each length, "_" aside:
// every word of the program is looked up, and most have a length and a
// first letter that none of the table's has.
constexpr std::array<std::uint32_t, kLongestListed + 1> FirstLettersByLength() {
  std::array<std::uint32_t, kLongestListed + 1> letters{};
  for (const StatementRole& role : kRoles)
    letters[BareLength(role.Name)] |= FirstLetterBit(role.Name);
  return letters;
}

// Whether name is listed, written as listed or, for QB64's names, without
// their leading "_".
bool IsListed(std::string_view name, std::string_view listed) {
  return SameName(name, listed) ||
         (listed.size() > 1 && listed[0] == '_' && SameName(name, listed.substr(1)));
}

}  // namespace

const StatementRole* FindStatementRole(std::string_view name) {
  constexpr std::array<std::uint32_t, kLongestListed + 1> kFirstLetters = FirstLettersByLength();
  const std::size_t length = BareLength(name);
  if (length > kLongestListed || (FirstLetterBit(name) & kFirstLetters[length]) == 0)
    return nullptr;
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
