// The shape of the names a run is given, as the DOS tool read them: the
// comments switch "/C" among them, and the extract's name made from the
// source's.
#ifndef QUORVANE_NAMES_NAME_SHAPE_H_
#define QUORVANE_NAMES_NAME_SHAPE_H_

#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// "-" as a source name, and as -o's FILE: the standard stream.
inline constexpr std::string_view kStandardStream = "-";

// Finds the comments switch "/C" (either case) in name: it stands at the
// start of a word, and the rest of that word holds no folder separator, so
// that paths such as /home/me/code/x.bas are left alone. When found it is
// cut out and the name is trimmed and upper-cased; otherwise name is left
// exactly as it was. Returns where the switch stood, from 1; 0: nowhere.
Position ApplySwitch(Text& name);

// What ApplySwitch makes of a name that held the switch, the switch aside:
// trimmed and upper-cased.
Text NameUnderSwitch(const Text& name);

// The sources of a command line, argument by argument. An argument that is
// nothing but the switch (what ApplySwitch would leave empty) turns comments
// on for every source; an argument of blanks alone names nothing; every
// other argument is one name, taken whole. With comments on, the names are
// trimmed and upper-cased as ApplySwitch does.
struct SourceList {
  std::vector<Text> Names;
  Position CommentSwitch = 0;  // where "/C" stood in its argument; 0: none
};

SourceList ListSources(const std::vector<Text>& arguments);

struct DerivedNames {
  Text Source;   // the name given, with ".BAS" when it has no extension
  Text Extract;  // up to its period, then "SPL"
};

// Which period of the file name ends the extract's name: the first, as on
// DOS (a.b.bas gives a.SPL), or the last, for names longer than DOS knew
// (--long-names: a.b.bas gives a.b.SPL).
enum class ExtractNameRule { kFirstPeriod, kLastPeriod };

// The names of the source and the extract for the name given. Only the
// file-name part, after the last "/" or "\", is looked at for the period.
DerivedNames DeriveNames(std::string_view name,
                         ExtractNameRule rule = ExtractNameRule::kFirstPeriod);

}  // namespace quorvane

#endif  // QUORVANE_NAMES_NAME_SHAPE_H_
