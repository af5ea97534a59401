// Which of the check's filters are on. A filter leaves out words a person
// would not fix; --all-words turns them off, all or some, for a review of
// everything. How a word is read (check/words.h) is no filter.
#ifndef QUORVANE_CHECK_FILTERS_H_
#define QUORVANE_CHECK_FILTERS_H_

#include <optional>
#include <string_view>

namespace quorvane {

struct CheckFilters {
  bool Prose = true;        // URLs, e-mail, file names, paths, hexadecimal, encoded data
  bool Code = true;         // comments that are commented-out code
  bool Names = true;        // the names the program's own code uses
  bool Keywords = true;     // BASIC's keywords and the computing words
  bool Compounds = true;    // two known words written as one
  bool Language = true;     // texts in another language, counted instead
  bool Roles = true;        // literals the code plays, draws, compares, searches or opens
  bool Capitalised = true;  // unknown capitalised words inside a sentence, which are names
  bool Repeated = true;     // capitalised words two texts of the source write alike
  bool Letters = true;      // words of letters English syllables cannot make
  bool Prefixes = true;     // a prefix and a known word written as one
  bool operator==(const CheckFilters&) const = default;
};

// Every filter off, as --all-words alone asks.
inline constexpr CheckFilters kNoFilters{false, false, false, false, false,
                                         false, false, false, false};

// Turns off the filters a comma-separated list names (prose, code, names,
// keywords, compounds, language, roles,
// capitalised, repeated, letters, prefixes). Returns the first name it does not know
// (an empty one too), or nothing when it knows them all.
std::optional<std::string_view> TurnOffFilters(std::string_view list, CheckFilters& filters);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_FILTERS_H_
