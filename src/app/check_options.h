// What the command line asks of the spell check: the options that only
// --check takes, apart from the run that carries them out.
#ifndef QUORVANE_APP_CHECK_OPTIONS_H_
#define QUORVANE_APP_CHECK_OPTIONS_H_

#include <optional>

#include "check/filters.h"
#include "extract/basic_rules.h"
#include "text/text.h"

namespace quorvane {

struct CheckOptions {
  Text lang = "en_US";            // the Hunspell dictionary
  std::optional<Text> words;      // the personal word list
  bool list = false;              // each misspelled word once, with its count
  bool suggest = false;           // Hunspell's suggestions after each word
  Text encoding = "CP437";        // of text that is not UTF-8
  CheckFilters filters;           // --all-words turns them off
  bool quiet = false;             // -q: no closing line
  Syntax syntax = Syntax::kBasic;  // --syntax: the check reads comments as BASIC does
};

}  // namespace quorvane

#endif  // QUORVANE_APP_CHECK_OPTIONS_H_
