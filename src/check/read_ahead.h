// What the check reads of a source before it checks it, and the words
// every source knows.
#ifndef QUORVANE_CHECK_READ_AHEAD_H_
#define QUORVANE_CHECK_READ_AHEAD_H_

#include "basic/source_reading.h"
#include "check/check_source.h"

namespace quorvane {

// Reads scan, a reading of the source with its comments, to its end for the words of its ignore
// directives, which hold above them too, and, with the names filter, for the names its code uses,
// before CheckLines reads it again; the names filter takes the words of SourceLabel's file name
// too.
void ReadIgnoredWords(SourceReading& scan, const CheckRules& rules, WordJudge& judge,
                      SourceCheck& source);

// Makes the dictionary accept the project's word lists and sets up the
// filters; the dictionary is open.
void PrepareFilters(const CheckRules& rules, WordJudge& judge);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_READ_AHEAD_H_
