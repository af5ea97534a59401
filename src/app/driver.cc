#include "app/driver.h"

#include <algorithm>

#include "extract/line_loop.h"
#include "host/console.h"
#include "host/process.h"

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

// Ends the run when the only argument asks for the help or the version.
void AnswerQuestion(const std::vector<Text>& arguments) {
  if (arguments.size() != 1) return;
  const Text& question = arguments.front();
  if (question == "--help" || question == "-h") {
    ConsoleWrite(kUsage);
    EndRun(0);
  }
  if (question == "--version") {
    ConsoleWrite(kVersion);
    EndRun(0);
  }
}

RunState FreshRunState() {
  RunState state;
  state.QuoteMark = CharText(34);
  return state;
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
    RunState state = FreshRunState();
    state.SourceName = name;
    state.CommentSwitch = sources.comment_switch;
    DeriveNames(state);
    status = std::max(status, ExtractSource(state));
  }
  return status;
}

void AskForName(RunState& state) {
  ConsoleWrite("Source file name: ");
  const int error = ReadReply(state.SourceName);
  ConsoleWriteLine("");
  if (error != 0) {
    ReportError("cannot read the source name: " + DescribeError(error));
    EndRun(1);
  }
  // A switch given on the command line alone is forgotten here.
  ApplySwitch(state);
}

}  // namespace

void ApplySwitch(RunState& state) {
  state.CommentSwitch = FindSwitch(state.SourceName);
  if (state.CommentSwitch == 0) return;
  state.SourceName =
      JoinText(LeftText(state.SourceName, state.CommentSwitch - 1),
               MidText(state.SourceName, state.CommentSwitch + 2, kRestOfText));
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
  state.DotPos = FindText(FileNameStart(state.SourceName), state.SourceName, ".");
  if (state.DotPos != 0) {
    state.ExtractName = JoinText(LeftText(state.SourceName, state.DotPos), "SPL");
  } else {
    state.ExtractName = JoinText(state.SourceName, ".SPL");
    state.SourceName = JoinText(state.SourceName, ".BAS");
  }
}

int ExtractSource(RunState& state) {
  SourceFile source = OpenSource(state.SourceName);
  if (source.handle < 0) {
    ReportError("cannot open " + state.SourceName + ": " + source.failure);
    return 1;
  }
  state.Extract = CreateExtract(state.ExtractName, source);
  if (state.Extract.handle < 0) {
    ReportError("cannot create " + state.ExtractName + ": " + state.Extract.failure);
    CloseSource(source);
    return 1;
  }
  state.Source = SourceOf(source.handle);
  ConsoleWrite("Extracting text from " + state.SourceName + " to " +
               state.ExtractName + " ...");
  state.LineNumber = 0;
  RunLineLoop(state);
  const int read_error = state.Source.error;
  const int write_error = CloseExtract(state.Extract);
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

void RunExtraction(int argc, const char* const argv[]) {
  const std::vector<Text> arguments = CommandArguments(argc, argv);
  AnswerQuestion(arguments);
  WriteBanner();
  // With one name at most, the arguments are one text, as the DOS command
  // tail was: a name may hold blanks, and the switch may stand anywhere.
  const SourceList sources = ListSources(arguments);
  if (sources.names.size() > 1) EndRun(ExtractEach(sources));
  RunState state = FreshRunState();
  state.SourceName = CommandTail(argc, argv);
  ApplySwitch(state);
  if (state.SourceName.empty()) {
    AskForName(state);
    if (state.SourceName.empty()) EndRun(0);
  }
  DeriveNames(state);
  EndRun(ExtractSource(state));
}

}  // namespace quorvane
