#include "app/usage.h"

#include "host/console.h"

namespace quorvane {

namespace {

// QUORVANE_VERSION comes from the build, which also stamps the package.
const char kNotice[] =
    "Version " QUORVANE_VERSION ": string literals and comments of BASIC sources";

// Help and version are read by people and tools on Unix, so their lines end
// in LF alone, unlike the dialogue of a run.
const char kUsage[] =
    "Usage: quorvane [NAME...] [/C]\n"
    "       quorvane [OPTION...] [--] [NAME...] [/C]\n"
    "       quorvane --check [CHECK OPTION...] [--] NAME... [/C]\n"
    "       quorvane --check --fix [--no-backup] [CHECK OPTION...] [--] NAME... [/C]\n"
    "       quorvane --check --fix-from=FILE [--diff] [--no-backup] [CHECK OPTION...]\n"
    "                [--] NAME... [/C]\n"
    "       quorvane --po [--encoding=NAME] [--syntax=SYNTAX] [--all-words[=LIST]]\n"
    "                [-o FILE] [--] NAME... [/C]\n"
    "       quorvane --translate=FILE [--encoding=NAME] [--syntax=SYNTAX] [--no-backup]\n"
    "                [-o NEW] [--] NAME...\n"
    "       quorvane --lsp\n"
    "\n"
    "Writes every string literal of the BASIC source NAME, one record a line,\n"
    "to the extract file named after it with the extension SPL: foo.bas gives\n"
    "foo.SPL, and FOO reads FOO.BAS and gives FOO.SPL. A record is the number\n"
    "of the logical source line, a colon and a blank, then the literal with its\n"
    "quotes or the comment from its marker to the end of the line.\n"
    "\n"
    "  /C                     also write every comment (either case); the names\n"
    "                         are then upper-cased, as on DOS\n"
    "  -o, --output=FILE      write the extract to FILE, taken as given (one\n"
    "                         source only); -o - writes the records to standard\n"
    "                         output, and nothing else goes there\n"
    "  -q, --quiet            no banner, progress, completion or summary line\n"
    "      --long-names       name the extract up to the last period of the\n"
    "                         name, not the first: a.b.bas gives a.b.SPL\n"
    "      --syntax=SYNTAX    read comments as the DOS rules say (dos, the\n"
    "                         default of extraction) or as BASIC does (basic,\n"
    "                         the default of --check)\n"
    "      --files-from=LIST  also extract the sources LIST names, one a line;\n"
    "                         LIST - is standard input\n"
    "  -h, --help, /?         show this help\n"
    "      --version          show the version\n"
    "  --                     end the options: what follows are names\n"
    "\n"
    "      --check            check the spelling of every literal (with /C, and\n"
    "                         every comment) with Hunspell instead; each\n"
    "                         misspelled word is a line SOURCE:LINE:COLUMN: WORD\n"
    "                         on standard output, at its physical line and byte\n"
    "                         column, and no file is written\n"
    "      --lang=LANG,...    check with these dictionaries: a word that any of\n"
    "                         them knows is known. Without it, en_US and en_GB,\n"
    "                         those of them installed. They are looked for in\n"
    "                         the folders of DICPATH, then in the system's.\n"
    "      --words=FILE       also accept the words of FILE, one a line (UTF-8),\n"
    "                         as written and in capitals. Each --words given\n"
    "                         adds its file to the others.\n"
    "      --list             instead, each misspelled word once, COUNT WORD,\n"
    "                         the most frequent first\n"
    "      --suggest[=N]      add up to N suggestions (1 to 9, three unless\n"
    "                         given): WORD (A, B, C); a terminal shows on\n"
    "                         standard error how far it is\n"
    "      --format=FORMAT    the findings as text (the default), json (JSON\n"
    "                         Lines, one object a finding) or sarif (one SARIF\n"
    "                         2.1.0 log)\n"
    "      --label=NAME       the name of the source - in the findings\n"
    "      --encoding=NAME    read text that is not UTF-8 in the code page NAME,\n"
    "                         instead of the one of CP437, CP850 and CP1252\n"
    "                         chosen for each source from its letters.\n"
    "      --all-words[=LIST] report every unknown word: turn off the filters for\n"
    "                         names, keywords, file names, code, another\n"
    "                         language and the literals the code uses, or only\n"
    "                         those that LIST names.\n"
    "      --config=FILE      read the settings of FILE (TOML) instead of the\n"
    "                         personal file and the .quorvane.toml files\n"
    "      --no-config        read no settings file\n"
    "      --show-config      write the settings in force for each NAME, and the\n"
    "                         file each one comes from, and check nothing\n"
    "A NAME that is a folder, where no NAME.BAS is, stands for the sources\n"
    "below it (--check, --fix, --fix-from, --po):\n"
    "      --extensions=LIST  their extensions, in any case (bas,bi,bm unless given)\n"
    "      --exclude=GLOB     leave out what GLOB matches, named sources too; a\n"
    "                         GLOB without / matches a name anywhere\n"
    "      --hidden           also take hidden files and folders\n"
    "      --no-ignore        also take what the repository's .gitignore files\n"
    "                         and .git/info/exclude leave out\n"
    "      --fix              at a terminal: walk the findings and fix them, with\n"
    "                         aspell's keys (1-9, r, R, space, i, I, a, u, x, q)\n"
    "      --fix-from=FILE    correct the words FILE lists, one a line,\n"
    "                         wrong->right or wrong right, in the sources, and\n"
    "                         report each change SOURCE:LINE:COLUMN: WRONG -> RIGHT;\n"
    "                         the old source is kept as NAME~\n"
    "      --diff             with --fix-from: write the changes as a unified\n"
    "                         diff, which patch -p0 applies, and change nothing\n"
    "      --no-backup        keep no NAME~ of a source fixed (--fix, --fix-from)\n"
    "                         or translated (--translate)\n"
    "\n"
    "      --po               write a PO template of the literals, for translators,\n"
    "                         to standard output or to -o FILE: each distinct text\n"
    "                         once in UTF-8, with SOURCE:LINE references (with /C,\n"
    "                         the comments of its lines as notes); --encoding as\n"
    "                         for --check\n"
    "      --translate=FILE   write the translations of the PO file FILE into the\n"
    "                         literals, in the source's code page: the source is\n"
    "                         replaced (the old one kept as NAME~), or -o NEW is\n"
    "                         written; fuzzy and empty entries are left out\n"
    "      --lsp              serve editors as a language server (LSP on standard\n"
    "                         input and output): the check's findings as\n"
    "                         diagnostics, its suggestions as code actions\n"
    "\n"
    "The check also accepts the words of every .quorvane-words file from the\n"
    "source's folder up to the top of its repository, and obeys comments\n"
    "\"' quorvane: ignore WORD...\" (the words, in all of the source),\n"
    "\"' quorvane: ignore-next-line\" (the next line unchecked) and\n"
    "\"' quorvane: off\" ... \"' quorvane: on\" (the lines between unchecked).\n"
    "\n"
    "NAME - reads the source from standard input; it needs -o, or --check.\n"
    "Without NAME (and without --files-from) the source name is asked for on\n"
    "standard input. Several names are several sources, each with its own\n"
    "extract.\n"
    "Progress goes to standard output, failures to standard error.\n"
    "\n"
    "Examples:\n"
    "  quorvane *.bas /c            every source in the folder, with comments\n"
    "  quorvane -o - - < foo.bas    a filter\n"
    "  quorvane -o - foo.bas | cut -d' ' -f2- | sort | uniq -c\n"
    "                               how often each literal occurs\n"
    "  quorvane --check /c *.bas    the spelling of every literal and comment\n"
    "  vim -q <(quorvane --check /c *.bas)\n"
    "                               go from one misspelled word to the next\n"
    "  quorvane --check --fix-from=fixes.txt --diff /c *.bas\n"
    "                               what the list would correct\n"
    "\n"
    "Exit status: 0 when every extract was made (or no name was given at the\n"
    "prompt), 1 when a file could not be opened, read, created or written,\n"
    "2 when the command line cannot be used. With --check: 0 when no word is\n"
    "misspelled, 1 when one is, 2 when a source could not be read, or another\n"
    "failure. With --fix or --fix-from: 0 when every finding was corrected (or\n"
    "left on purpose), 1 when findings remain, 2 when a source could not be\n"
    "read or written. With --translate: 0 when every translation went in, 1\n"
    "when one was refused or a source failed, 2 when the PO file cannot be\n"
    "read.\n";

const char kVersion[] = "quorvane " QUORVANE_VERSION "\n";

}  // namespace

int RefuseUsage(const Text& why) {
  ReportError(why + "\nTry 'quorvane --help'.");  // the hint stands without the prefix
  return kUsageStatus;
}

int Answer(Question question) {
  if (const int error = WriteOutput(question == Question::kHelp ? kUsage : kVersion)) {
    ReportError("write error: " + DescribeError(error));
    return 1;
  }
  return 0;
}

void WriteBanner() {
  ConsoleWriteLine("Quorvane");
  ConsoleWriteLine(kNotice);
  ConsoleWriteLine("");
}

}  // namespace quorvane
