#include "app/driver.h"

#include <algorithm>

#include "extract/line_loop.h"
#include "host/console.h"
#include "host/dos_names.h"
#include "host/files.h"

namespace quorvane {

namespace {

// QUORVANE_VERSION comes from the build, which also stamps the package.
const char kNotice[] =
    "Version " QUORVANE_VERSION ": string literals and comments of BASIC sources";

// Help and version are read by people and tools on Unix, so their lines end
// in LF alone, unlike the dialogue of a run.
const char kUsage[] =
    "Usage: quorvane [NAME...] [/C]\n"
    "       quorvane --help | -h | --version\n"
    "\n"
    "Writes every string literal of the BASIC source NAME, one record a line,\n"
    "to the extract file named after it with the extension SPL: foo.bas gives\n"
    "foo.SPL, and FOO reads FOO.BAS and gives FOO.SPL. A record is the number\n"
    "of the logical source line, a colon and a blank, then the literal with its\n"
    "quotes or the comment from its marker to the end of the line.\n"
    "\n"
    "  /C          also write every comment (either case); the names are then\n"
    "              upper-cased, as on DOS\n"
    "  -h, --help  show this help\n"
    "  --version   show the version\n"
    "\n"
    "Without NAME the source name is asked for on standard input. Several\n"
    "names are several sources, each with its own extract. Progress goes to\n"
    "standard output, failures to standard error.\n"
    "\n"
    "Exit status: 0 when every extract was made (or no name was given at the\n"
    "prompt), 1 when a file could not be opened, read, created or written.\n";

const char kVersion[] = "quorvane " QUORVANE_VERSION "\n";

// Blanks out what is left of a longer progress line on the same row.
const char kCompletionPadding[] = "                                       ";

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

bool IsSeparator(char byte) { return byte == '/' || byte == '\\'; }

// Whether "/C" at position at (1-based) is the switch rather than part of a
// path: it starts a word, and the rest of the word holds no separator.
bool IsSwitchAt(const Text& name, Position at) {
  if (at > 1 && !IsBlank(name[at - 2])) return false;
  for (std::size_t i = at + 1; i < name.size() && !IsBlank(name[i]); ++i) {
    if (IsSeparator(name[i])) return false;
  }
  return true;
}

Position FindSwitch(const Text& name) {
  const Text upper = UpperText(name);
  for (Position at = FindText(upper, "/C"); at != 0; at = FindText(at + 1, upper, "/C")) {
    if (IsSwitchAt(upper, at)) return at;
  }
  return 0;
}

// The first position of the file-name part of a path.
Position FileNameStart(const Text& name) {
  const std::size_t separator = name.find_last_of("/\\");
  return separator == Text::npos ? 1 : separator + 2;
}

// What ApplySwitch makes of a name that held the switch.
Text NameUnderSwitch(const Text& name) { return UpperText(TrimLeft(TrimRight(name))); }

bool IsSwitchArgument(const Text& argument) { return NameUnderSwitch(argument) == "/C"; }

bool IsBlankArgument(const Text& argument) {
  return std::all_of(argument.begin(), argument.end(), IsBlank);
}

// Answers a command line whose only argument asks for the help or the
// version. Returns whether it did.
bool AnswerQuestion(const std::vector<Text>& arguments) {
  if (arguments.size() != 1) return false;
  const Text& question = arguments.front();
  if (question == "--help" || question == "-h") {
    ConsoleWrite(kUsage);
    return true;
  }
  if (question == "--version") {
    ConsoleWrite(kVersion);
    return true;
  }
  return false;
}

void WriteBanner() {
  ConsoleWriteLine("Quorvane");
  ConsoleWriteLine(kNotice);
  ConsoleWriteLine("");
}

// Extracts each source in turn, going on after a failure. Returns 1 when
// any failed, else 0.
int ExtractEach(const SourceList& sources) {
  int status = 0;
  for (const Text& name : sources.names) {
    RunState state;
    state.SourceName = name;
    state.Scan.CommentSwitch = sources.comment_switch;
    DeriveNames(state);
    status = std::max(status, ExtractSource(state));
  }
  return status;
}

// Asks for the source name on standard input. Returns 0, or the system's
// error code when standard input cannot be read.
int AskForName(RunState& state) {
  ConsoleWrite("Source file name: ");
  const int error = ReadReply(state.SourceName);
  ConsoleWriteLine("");
  if (error != 0) {
    ReportError("cannot read the source name: " + DescribeError(error));
    return error;
  }
  // A switch given on the command line alone is forgotten here.
  ApplySwitch(state);
  return 0;
}

Text ListOf(const std::vector<Text>& names) {
  Text list;
  for (const Text& name : names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// Resolves a DOS name to the path to open. Returns false, reporting why
// under what, when several entries match ignoring case.
bool ResolveName(const Text& name, const char* what, Text& path) {
  const DosName resolved = ResolveDosName(name);
  if (!resolved.matches.empty()) {
    ReportError(what + name + ": several files match ignoring case: " + ListOf(resolved.matches));
    return false;
  }
  path = resolved.path;
  return true;
}

bool IsSource(const FileIdentity& identity, const SourceFile& source) {
  return identity == source.identity;
}

// Opens the extract for writing and empties it, once it is known not to
// be the source under another name or through a link. Returns false,
// having reported why, when it cannot be used.
bool OpenExtract(RunState& state, const SourceFile& source) {
  const char kCannotCreate[] = "cannot create ";
  Text path;
  if (!ResolveName(state.ExtractName, kCannotCreate, path)) return false;
  ExtractFile& extract = state.Scan.Extract;
  int error = CreateExtract(path, extract);
  FileIdentity identity;
  if (error == 0) error = IdentifyHandle(extract.handle, identity);
  if (error == 0 && IsSource(identity, source)) {
    ReportError(kCannotCreate + state.ExtractName + ": it is the source file itself");
    CloseExtract(extract);
    return false;
  }
  if (error == 0) error = EmptyExtract(extract);
  if (error != 0) {
    ReportError(kCannotCreate + state.ExtractName + ": " + DescribeError(error));
    CloseExtract(extract);
    return false;
  }
  return true;
}

bool OpenSourceNamed(const Text& name, SourceFile& source) {
  const char kCannotOpen[] = "cannot open ";
  Text path;
  if (!ResolveName(name, kCannotOpen, path)) return false;
  if (const int error = OpenSource(path, source)) {
    ReportError(kCannotOpen + name + ": " + DescribeError(error));
    return false;
  }
  return true;
}

}  // namespace

void ApplySwitch(RunState& state) {
  const Position at = FindSwitch(state.SourceName);
  state.Scan.CommentSwitch = at;
  if (at == 0) return;
  state.SourceName = JoinText(LeftText(state.SourceName, at - 1),
                              MidText(state.SourceName, at + 2, kRestOfText));
  state.SourceName = NameUnderSwitch(state.SourceName);
}

SourceList ListSources(const std::vector<Text>& arguments) {
  SourceList sources;
  for (const Text& argument : arguments) {
    if (IsSwitchArgument(argument)) {
      sources.comment_switch = FindSwitch(argument);
    } else if (!IsBlankArgument(argument)) {
      sources.names.push_back(argument);
    }
  }
  if (sources.comment_switch != 0) {
    for (Text& name : sources.names) name = NameUnderSwitch(name);
  }
  return sources;
}

void DeriveNames(RunState& state) {
  const Position dot = FindText(FileNameStart(state.SourceName), state.SourceName, ".");
  if (dot != 0) {
    state.ExtractName = JoinText(LeftText(state.SourceName, dot), "SPL");
  } else {
    state.ExtractName = JoinText(state.SourceName, ".SPL");
    state.SourceName = JoinText(state.SourceName, ".BAS");
  }
}

int ExtractSource(RunState& state) {
  SourceFile source;
  if (!OpenSourceNamed(state.SourceName, source)) return 1;
  if (!OpenExtract(state, source)) {
    CloseSource(source);
    return 1;
  }
  ScanState& scan = state.Scan;
  scan.Source = SourceOf(source.handle);
  ConsoleWrite("Extracting text from " + state.SourceName + " to " +
               state.ExtractName + " ...");
  scan.LineNumber = 0;
  RunLineLoop(scan);
  const int read_error = scan.Source.error;
  const int write_error = CloseExtract(scan.Extract);
  CloseSource(source);
  if (read_error != 0 || write_error != 0) {
    ConsoleWriteLine("");  // ends the progress line
    ReportError(read_error != 0
                    ? "cannot read " + state.SourceName + ": " + DescribeError(read_error)
                    : "cannot write " + state.ExtractName + ": " + DescribeError(write_error));
    return 1;
  }
  CursorToColumnOne();
  ConsoleWriteLine(state.ExtractName + " has been created." + kCompletionPadding);
  return 0;
}

int RunExtraction(int argc, const char* const argv[]) {
  const std::vector<Text> arguments = CommandArguments(argc, argv);
  if (AnswerQuestion(arguments)) return 0;
  WriteBanner();
  // With one name at most, the arguments are one text, as the DOS command
  // tail was: a name may hold blanks, and the switch may stand anywhere.
  const SourceList sources = ListSources(arguments);
  if (sources.names.size() > 1) return ExtractEach(sources);
  RunState state;
  state.SourceName = CommandTail(argc, argv);
  ApplySwitch(state);
  if (state.SourceName.empty()) {
    if (AskForName(state) != 0) return 1;
    if (state.SourceName.empty()) return 0;
  }
  DeriveNames(state);
  return ExtractSource(state);
}

}  // namespace quorvane
