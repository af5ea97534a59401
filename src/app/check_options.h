// What the command line asks of the spell check: the options that only
// --check takes, apart from the run that carries them out.
#ifndef QUORVANE_APP_CHECK_OPTIONS_H_
#define QUORVANE_APP_CHECK_OPTIONS_H_

#include <optional>
#include <vector>

#include "check/filters.h"
#include "extract/basic_rules.h"
#include "check/report.h"
#include "text/text.h"

namespace quorvane {

struct CheckOptions {
  Text lang = "en_US";            // the Hunspell dictionary
  std::vector<Text> words;        // the personal word lists, in order
  bool list = false;              // each misspelled word once, with its count
  bool suggest = false;           // Hunspell's suggestions after each word
  std::optional<Text> encoding;   // of text that is not UTF-8; chosen a source at a time unless given
  ReportFormat format = ReportFormat::kText;  // of the findings
  std::optional<Text> label;      // the name of the source read from standard input
  bool fix = false;               // walk the findings at the terminal and fix them
  std::optional<Text> fix_from;   // the correction list to apply to the sources
  bool diff = false;              // with fix_from: show the changes, make none
  bool no_backup = false;         // a fixed source keeps no NAME~
  CheckFilters filters;           // --all-words turns them off
  Syntax syntax = Syntax::kBasic;  // --syntax: the check reads comments as BASIC does
};

}  // namespace quorvane

#endif  // QUORVANE_APP_CHECK_OPTIONS_H_
