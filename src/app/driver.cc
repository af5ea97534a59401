#include "app/driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "app/check_run.h"
#include "app/command_line.h"
#include "app/name_list.h"
#include "app/name_resolution.h"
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
    "       quorvane [OPTION...] [--] [NAME...] [/C]\n"
    "       quorvane --check [CHECK OPTION...] [--] NAME... [/C]\n"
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
    "      --lang=LANG        the dictionary, en_US unless given, looked for in\n"
    "                         the folders of DICPATH, then in the system's\n"
    "      --words=FILE       also accept the words of FILE, one a line (UTF-8)\n"
    "      --list             instead, each misspelled word once, COUNT WORD,\n"
    "                         the most frequent first\n"
    "      --suggest          add up to three suggestions: WORD (A, B, C)\n"
    "      --encoding=NAME    read text that is not UTF-8 in the code page NAME,\n"
    "                         CP437 unless given\n"
    "      --all-words[=LIST] report every unknown word: no filter for names,\n"
    "                         keywords, file names, code, another language (or\n"
    "                         only those LIST names)\n"
    "\n"
    "NAME - reads the source from standard input; it needs -o. Without NAME\n"
    "(and without --files-from) the source name is asked for on standard\n"
    "input. Several names are several sources, each with its own extract.\n"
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
    "\n"
    "Exit status: 0 when every extract was made (or no name was given at the\n"
    "prompt), 1 when a file could not be opened, read, created or written,\n"
    "2 when the command line cannot be used. With --check: 0 when no word is\n"
    "misspelled, 1 when one is, 2 when a source could not be read, or another\n"
    "failure.\n";

const char kVersion[] = "quorvane " QUORVANE_VERSION "\n";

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

// "-" as a source name, and as -o's FILE: the standard stream.
const char kStandardStream[] = "-";

// The status of a command line that cannot be used.
constexpr int kUsageStatus = 2;

int RefuseUsage(const Text& why) {
  ReportError(why + "\nTry 'quorvane --help'.");  // the hint stands without the prefix
  return kUsageStatus;
}

// Writes the help or the version: they are the whole of the run, so a
// failure to write them is its failure.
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
  // The system would take the name only up to the NUL: another file.
  if (state.SourceName.find('\0') != Text::npos) {
    ReportError("cannot read the source name: it holds a NUL byte");
    return EINVAL;
  }
  // A switch given on the command line alone is forgotten here.
  ApplySwitch(state);
  return 0;
}

const char kCannotOpen[] = "cannot open ";
const char kCannotCreate[] = "cannot create ";

// Opens the source where the run found it, else looks for it now.
bool OpenSourceNamed(const RunState& state, CollectionState& run, SourceFile& source) {
  const bool from_input = state.SourceName == kStandardStream;
  Text path = state.SourcePath;
  if (!from_input && path.empty() &&
      !ResolveName(state.SourceName, kCannotOpen, run.Folders, path)) {
    return false;
  }
  const int error = from_input ? UseStandardInput(source) : OpenSource(path, source);
  if (error != 0) {
    ReportError(kCannotOpen + state.SourceName + ": " + DescribeError(error));
    return false;
  }
  return true;
}

// Why the file at identity may not be the extract of source: it is that
// source, another source of the run, or an extract the run has written.
// Empty when it may.
Text ReasonNotToWrite(const FileIdentity& identity, const SourceFile& source,
                      const CollectionState& run) {
  if (identity == source.identity) return "it is the source file itself";
  const auto other = run.FirstMention.find(identity);
  if (other != run.FirstMention.end()) {
    return "it is the source " + run.Sources[other->second].source_name + " of this run";
  }
  const auto written = run.WrittenFor.find(identity);
  if (written != run.WrittenFor.end()) {
    return "already written for " + written->second + " in this run";
  }
  return {};
}

// The identity of the extract, when it exists and is not a device, which
// may be read and written under any name without harm.
bool IdentifyExtract(const Text& path, const ExtractFile& extract, FileIdentity& identity) {
  if (path == kStandardStream) {
    return !IsDevice(extract.handle) && IdentifyHandle(extract.handle, identity) == 0;
  }
  return IdentifyPath(path, identity) == 0 && !IsDevicePath(path);
}

// Opens the extract for writing once it is known not to be a file the run
// must leave alone: -o's FILE as given, standard output for -o -, else
// ExtractName found as a DOS name. Returns false, having reported why,
// when it cannot be used.
bool OpenExtract(RunState& state, const SourceFile& source, CollectionState& run) {
  if (state.ExtractPath.empty() &&
      !ResolveName(state.ExtractName, kCannotCreate, run.Folders, state.ExtractPath)) {
    return false;
  }
  ExtractFile& extract = state.Scan.Extract;
  const bool to_output = state.ExtractPath == kStandardStream;
  if (to_output) UseStandardOutput(extract);
  FileIdentity identity;
  if (IdentifyExtract(state.ExtractPath, extract, identity)) {
    const Text reason = ReasonNotToWrite(identity, source, run);
    if (!reason.empty()) {
      ReportError(kCannotCreate + state.ExtractName + ": " + reason);
      return false;
    }
  }
  if (const int error = to_output ? 0 : CreateExtract(state.ExtractPath, extract)) {
    ReportError(kCannotCreate + state.ExtractName + ": " + DescribeError(error));
    return false;
  }
  return true;
}

// The completion line, blanked out on a terminal to the length of the
// progress line it is written over.
Text CompletionLine(const Text& extract_name, std::size_t progress_length) {
  Text line = extract_name + " has been created.";
  if (ConsoleIsTerminal() && line.size() < progress_length) {
    line.append(progress_length - line.size(), ' ');
  }
  return line;
}

Text Counted(std::size_t count, const char* one, const char* several) {
  return NumberText(static_cast<std::int64_t>(count)) + " " + (count == 1 ? one : several);
}

void WarnOfMixedLineEnds(const RunState& state) {
  const std::size_t count = LoneLfCount(state.Scan.Source);
  if (count == 0) return;
  ReportWarning(state.SourceName + " mixes line ends: " +
                Counted(count, "lone LF byte was", "lone LF bytes were") + " read as line data");
}

// Finds every source of the run before anything is written.
void PlanSources(const std::vector<RunState>& sources, CollectionState& run) {
  for (const RunState& state : sources) {
    PlannedSource planned;
    planned.source_name = state.SourceName;
    planned.extract_name = state.ExtractName;
    planned.comment_switch = state.Scan.CommentSwitch;
    if (state.SourceName != kStandardStream) {  // standard input is no file to find
      const DosName resolved = ResolveDosName(state.SourceName, run.Folders);
      if (resolved.matches.empty() && IdentifyPath(resolved.path, planned.identity) == 0) {
        planned.path = resolved.path;
        planned.identified = true;
        run.FirstMention.emplace(planned.identity, run.Sources.size());
      }
    }
    run.Sources.push_back(planned);
  }
}

// The source planned before the one at index that is the same file.
const PlannedSource* EarlierMention(const CollectionState& run, std::size_t index) {
  const PlannedSource& planned = run.Sources[index];
  if (!planned.identified) return nullptr;
  const std::size_t first = run.FirstMention.at(planned.identity);
  return first < index ? &run.Sources[first] : nullptr;
}

// Extracts each source in turn, going on after a failure, with what the
// options ask of its files; a file named twice is extracted once. Each
// source has a state of its own, so that its buffers go with it. After
// several sources, a line sums up. Returns 1 when any failed, else 0.
int ExtractAll(const std::vector<RunState>& named, const CommandLine& line) {
  const bool quiet = line.quiet || line.output == kStandardStream;
  CollectionState run;
  PlanSources(named, run);
  std::size_t made = 0;
  std::size_t failed = 0;
  for (std::size_t i = 0; i < run.Sources.size(); ++i) {
    const PlannedSource& planned = run.Sources[i];
    if (const PlannedSource* earlier = EarlierMention(run, i)) {
      ReportWarning(planned.source_name + " is the same file as " + earlier->source_name +
                    ": it is extracted once");
      continue;
    }
    RunState state;
    state.SourceName = planned.source_name;
    state.SourcePath = planned.path;
    state.ExtractName = planned.extract_name;
    state.Scan.CommentSwitch = planned.comment_switch;
    state.Quiet = quiet;
    if (line.output) state.ExtractName = state.ExtractPath = *line.output;
    if (ExtractSource(state, run) == 0) {
      ++made;
    } else {
      ++failed;
    }
  }
  if (run.Sources.size() > 1 && !quiet) {
    ConsoleWriteLine(Counted(made, "extract", "extracts") + " created, " +
                     Counted(failed, "source", "sources") + " failed.");
  }
  return failed == 0 ? 0 : 1;
}

// The sources the operands and the lists name. With no list and one name
// at most, the operands are one text, as the DOS command tail was: a name
// may hold blanks, and the switch may stand anywhere. Returns false, having
// reported why, when a list cannot be read.
bool GatherSources(const CommandLine& line, SourceList& sources) {
  sources = ListSources(line.operands);
  if (line.name_lists.empty() && sources.names.size() <= 1) {
    RunState state;
    state.SourceName = CommandTail(line.operands);
    ApplySwitch(state);
    sources.comment_switch = state.Scan.CommentSwitch;
    sources.names.clear();
    if (!state.SourceName.empty()) sources.names.push_back(state.SourceName);
    return true;
  }
  for (const Text& list : line.name_lists) {
    std::vector<Text> names;
    if (!ReadNameList(list, names)) return false;
    for (const Text& name : names) {
      sources.names.push_back(sources.comment_switch != 0 ? NameUnderSwitch(name) : name);
    }
  }
  return true;
}

// Why the sources and the options do not go together, or nothing.
Text MisuseOf(const CommandLine& line, const SourceList& sources) {
  const auto& names = sources.names;
  const bool reads_input = std::find(names.begin(), names.end(), kStandardStream) != names.end();
  const auto& lists = line.name_lists;
  if (reads_input && std::find(lists.begin(), lists.end(), kStandardStream) != lists.end()) {
    return "standard input cannot be both a list of names and a source";
  }
  if (reads_input && !line.output) return "a source read from standard input needs -o";
  if (line.output && names.size() > 1) {
    return "option '--output' takes one source, not " + NumberText(static_cast<std::int64_t>(names.size()));
  }
  // The prompt would go where the records go.
  if (line.output == kStandardStream && names.empty() && lists.empty()) {
    return "-o - needs a source name (- for standard input)";
  }
  return "";
}

// Why the sources and the options do not go together with --check, or
// nothing. A check writes no extract and asks for no name.
Text CheckMisuseOf(const CommandLine& line, const SourceList& sources) {
  if (line.output) return "option '--output' cannot be used with '--check'";
  const auto& names = sources.names;
  if (std::find(names.begin(), names.end(), kStandardStream) != names.end()) {
    return "option '--check' reads no source from standard input";
  }
  if (names.empty()) return "option '--check' needs a source name";
  return "";
}

int ExtractAskedFor(const CommandLine& line) {
  std::vector<RunState> asked(1);
  if (AskForName(asked.front()) != 0) return 1;
  if (asked.front().SourceName.empty()) return 0;
  DeriveNames(asked.front());
  return ExtractAll(asked, line);
}

// The sources by name, with the names of their extracts.
int ExtractEach(const SourceList& sources, const CommandLine& line) {
  std::vector<RunState> named(sources.names.size());
  for (std::size_t i = 0; i < named.size(); ++i) {
    named[i].SourceName = sources.names[i];
    named[i].Scan.CommentSwitch = sources.comment_switch;
    if (named[i].SourceName != kStandardStream) DeriveNames(named[i]);
  }
  return ExtractAll(named, line);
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

int ExtractSource(RunState& state, CollectionState& run) {
  SourceFile source;
  if (!OpenSourceNamed(state, run, source)) return 1;
  if (!OpenExtract(state, source, run)) {
    CloseSource(source);
    return 1;
  }
  ScanState& scan = state.Scan;
  scan.Source = SourceOf(source.handle);
  const Text progress =
      "Extracting text from " + state.SourceName + " to " + state.ExtractName + " ...";
  if (!state.Quiet) ConsoleWrite(progress);
  scan.LineNumber = 0;
  RunLineLoop(scan);
  const int read_error = scan.Source.error;
  // The file written is known only once it is in place: an older extract
  // with the same bytes stays, any other is replaced by a new file.
  const bool to_output = state.ExtractPath == kStandardStream;
  FileIdentity written;
  int identify_error = to_output ? IdentifyHandle(scan.Extract.handle, written) : 0;
  int write_error = 0;
  if (read_error != 0) {
    DiscardExtract(scan.Extract);
  } else {
    write_error = CloseExtract(scan.Extract);
  }
  if (!to_output) identify_error = IdentifyPath(state.ExtractPath, written);
  CloseSource(source);
  if (read_error != 0 || write_error != 0) {
    if (!state.Quiet) ConsoleWriteLine("");  // ends the progress line
    ReportError(read_error != 0
                    ? "cannot read " + state.SourceName + ": " + DescribeError(read_error)
                    : "cannot write " + state.ExtractName + ": " + DescribeError(write_error));
    return 1;
  }
  if (identify_error == 0) run.WrittenFor.emplace(written, state.SourceName);
  if (state.ExtractPath != kStandardStream) NoteCreated(run.Folders, state.ExtractPath);
  if (!state.Quiet) {
    CursorToColumnOne();
    ConsoleWriteLine(CompletionLine(state.ExtractName, progress.size()));
  }
  WarnOfMixedLineEnds(state);
  return 0;
}

int RunExtraction(int argc, const char* const argv[]) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!line.usage_error.empty()) return RefuseUsage(line.usage_error);
  if (line.question != Question::kNone) return Answer(line.question);
  SourceList sources;
  if (!GatherSources(line, sources)) return line.check ? kCheckFailed : 1;
  if (line.check) {
    if (const Text misuse = CheckMisuseOf(line, sources); !misuse.empty()) return RefuseUsage(misuse);
    return RunCheck(line.check_options, sources.names, sources.comment_switch);
  }
  if (const Text misuse = MisuseOf(line, sources); !misuse.empty()) return RefuseUsage(misuse);
  if (!line.quiet && line.output != kStandardStream) WriteBanner();
  if (sources.names.empty() && line.name_lists.empty()) return ExtractAskedFor(line);
  return ExtractEach(sources, line);
}

}  // namespace quorvane
