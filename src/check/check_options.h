// What the command line asks of the spell check: the options that only
// --check takes, apart from the run that carries them out.
#ifndef QUORVANE_CHECK_CHECK_OPTIONS_H_
#define QUORVANE_CHECK_CHECK_OPTIONS_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "basic/basic_rules.h"
#include "check/filters.h"
#include "config/config_search.h"
#include "config/settings.h"
#include "report/report.h"
#include "text/text.h"

namespace quorvane {

struct CheckOptions {
  // The Hunspell dictionaries, separated by commas; nothing: en_US and
  // en_GB, those of them that are installed.
  std::optional<Text> Lang;
  std::vector<Text> Words;    // the personal word lists, in order
  bool List = false;          // each misspelled word once, with its count
  std::size_t Suggest = 0;    // suggestions after each word, at most this many; 0: none
  bool SuggestCount = false;  // given as --suggest=N: the fix offers N too
  std::optional<Text>
      Encoding;  // of text that is not UTF-8; chosen a source at a time unless given
  ReportFormat Format = ReportFormat::kText;  // of the findings
  std::optional<Text> Label;                  // the name of the source read from standard input
  bool Fix = false;                           // walk the findings at the terminal and fix them
  std::optional<Text> FixFrom;                // the correction list to apply to the sources
  bool Diff = false;                          // with FixFrom: show the changes, make none
  bool NoBackup = false;                      // a fixed source keeps no NAME~
  CheckFilters Filters;                       // --all-words turns them off
  Syntax Reading = Syntax::kBasic;            // --syntax: the check reads comments as BASIC does
  // The settings files: searched for unless --config names one or
  // --no-config none; what the options above set is also in Given, which
  // overrides every file (but --words, which adds to their word files).
  ConfigChoice Config;
  Settings Given;
  bool ShowConfig = false;  // print the settings in force for each source instead
  bool Hidden = false;      // --hidden: a folder's walk takes hidden files and folders
  bool NoIgnore = false;    // --no-ignore: and what the repository's ignore files leave out
  // The search the run shares with the walk of its folders, so that each
  // file is read, and its problems said, once; made by the run when null.
  std::shared_ptr<ConfigSearch> Search;
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CHECK_OPTIONS_H_
