// The command line: Unix options in front of the DOS name rules.
//
// getopt_long takes the options out, wherever they stand (up to "--"), and
// what is left, the operands, goes to the name rules of the driver as the
// whole command line went before options existed: "/C" and names with
// blanks are operands, so the DOS forms read as they always did.
#ifndef QUORVANE_APP_COMMAND_LINE_H_
#define QUORVANE_APP_COMMAND_LINE_H_

#include <optional>
#include <vector>

#include "basic/basic_rules.h"
#include "check/check_options.h"
#include "text/text.h"

namespace quorvane {

enum class Question { kNone, kHelp, kVersion };

// What a run does, as the options choose it: extraction unless --check
// (with --fix or --fix-from, the fix), --po, --translate or --lsp (the
// language server) asks otherwise.
// The table of options in command_line.cc says which options each takes.
enum class Mode { kExtract, kCheck, kFix, kFixFrom, kTemplate, kTranslate, kLsp };

// An option is a row of the table in command_line.cc, a field here and a
// case in ApplyOption there.
struct CommandLine {
  Question Asked = Question::kNone;  // the first one asked ends the parse
  bool Quiet = false;                // -q: no banner, progress or completion
  std::optional<Text> Output;        // -o FILE, taken as given; "-": standard output
  std::vector<Text> NameLists;       // --files-from, in order; "-": standard input
  bool LongNames = false;            // --long-names: the extract's name up to its last period
  Syntax Reading = Syntax::kDos;     // --syntax: how extraction reads comments
  bool Check = false;                // --check: the spell check instead of extracts
  CheckOptions Checking;             // --lang, --words, --list, --suggest, --encoding, ...
  bool Po = false;                   // --po: a PO template of the literals instead
  bool Lsp = false;                  // --lsp: the language server on standard input and output
  std::optional<Text> Translate;     // --translate=FILE: write FILE's translations in
  std::vector<Text> Operands;        // in order, empty arguments left out
  Mode Runs = Mode::kExtract;        // as the options above choose it
  Text UsageError;                   // why the command line cannot be used
};

// Splits argv into options and operands. "/?" among the operands asks for
// the help, as "-h" does. On a usage error the rest is not looked at. An
// option the mode does not take is a usage error: the options of the spell
// check without --check, but for --encoding and --no-backup, which --po and
// --translate take too.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

// Why the sources named do not suit the mode, or nothing: how many may be
// read from standard input, whether a name is needed, and how many -o
// takes.
Text MisuseOfSources(const CommandLine& line, const std::vector<Text>& names);

}  // namespace quorvane

#endif  // QUORVANE_APP_COMMAND_LINE_H_
