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

constexpr char Upper(char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte;
}

constexpr bool SameName(std::string_view a, std::string_view b) {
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

constexpr std::string_view Bare(std::string_view name) {
  return !name.empty() && name[0] == '_' ? name.substr(1) : name;
}

// The hash of a name in capitals, "_" aside: a name the filter of first
// letters lets through is found with a probe or two, not a walk over the
// table.
constexpr std::size_t BareHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : Bare(name))
    hash = (hash ^ static_cast<unsigned char>(Upper(byte))) * 16777619u;
  return hash;
}

constexpr std::size_t kRoleSlots = 64;  // a power of two, over twice the table's names

// For each slot of an open-addressing table of the names by BareHash, one
// more than the index in kRoles of the name it holds; 0 for a free one.
constexpr std::array<std::uint8_t, kRoleSlots> RoleSlots() {
  static_assert(2 * std::size(kRoles) < kRoleSlots);
  std::array<std::uint8_t, kRoleSlots> slots{};
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Two names alike but for "_" would both be asked about one word.
      if (SameName(Bare(kRoles[i].Name), Bare(kRoles[j].Name))) throw "a name listed twice";
    }
    std::size_t at = BareHash(kRoles[i].Name) & (kRoleSlots - 1);
    while (slots[at] != 0) at = (at + 1) & (kRoleSlots - 1);
    slots[at] = static_cast<std::uint8_t>(i + 1);
  }
  return slots;
}

}  // namespace

const StatementRole* FindStatementRole(std::string_view name) {
  constexpr std::array<std::uint32_t, kLongestListed + 1> kFirstLetters = FirstLettersByLength();
  const std::size_t length = BareLength(name);
  if (length > kLongestListed || (FirstLetterBit(name) & kFirstLetters[length]) == 0)
    return nullptr;
  constexpr std::array<std::uint8_t, kRoleSlots> kSlots = RoleSlots();
  for (std::size_t at = BareHash(name) & (kRoleSlots - 1); kSlots[at] != 0;
       at = (at + 1) & (kRoleSlots - 1)) {
    const StatementRole& role = kRoles[kSlots[at] - 1];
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
