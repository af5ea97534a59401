#include "check/source_report.h"

#include "host/files.h"
#include "host/project_folders.h"
#include "report/json_report.h"
#include "report/report.h"
#include "report/sarif_report.h"

namespace quorvane {

namespace {

void Count(FindingSink& sink, std::string_view word) {
  const auto counted = sink.Counts.find(word);
  if (counted == sink.Counts.end()) {
    sink.Counts.emplace(word, 1);
  } else {
    ++counted->second;
  }
}

// The index of the source's artifact in the SARIF log, listed with its
// encoding at its first result.
std::size_t ArtifactOf(const WordJudge& judge, const SourceCheck& source, FindingSink& sink) {
  const auto [at, added] = sink.ArtifactIndex.emplace(source.SourceLabel, sink.Artifacts.size());
  if (added) {
    sink.Artifacts.push_back(
        {source.SourceLabel,
         source.InUtf8 ? Text("UTF-8") : SarifEncodingName(judge.Splitter.PageName)});
  }
  return at->second;
}

void Report(const CheckRules& rules, WordJudge& judge, SourceCheck& source, FindingSink& sink,
            const Finding& finding) {
  const std::vector<Text> suggestions =
      sink.ListedRights != nullptr ? *sink.ListedRights
      : rules.Suggest > 0 && finding.Replaceable
          ? judge.Dictionary->Suggest(finding.Word, rules.Suggest, OwnWordsOf(source.Program))
          : std::vector<Text>();
  switch (rules.Format) {
    case ReportFormat::kText:
      AppendFinding(source.SourceLabel, static_cast<std::size_t>(finding.Line), finding.Column,
                    finding.Word, suggestions, sink.Output);
      break;
    case ReportFormat::kJson:
      AppendJsonFinding(source.SourceLabel, finding, rules.Suggest > 0, suggestions, sink.Output);
      break;
    case ReportFormat::kSarif:
      AppendSarifResult(source.SourceLabel, sink.Root, finding, suggestions, sink.Reported == 0,
                        ArtifactOf(judge, source, sink), sink.Output);
      break;
  }
  ++sink.Reported;
}

void ListMisspelled(FindingSink& sink) {
  for (const auto& [word, count] : MostFrequentFirst(sink.Counts)) {
    const auto suggested = sink.ListedSuggestions.find(word);
    AppendListed(
        count, word,
        suggested == sink.ListedSuggestions.end() ? std::vector<Text>() : suggested->second,
        sink.Output);
  }
}

// The top of the current folder's repository, else the current folder.
SarifRoot SarifRootHere() {
  SarifRoot root;
  const std::vector<Text> folders = FoldersUpToRepository("./.");
  if (folders.empty()) return root;
  root.Current = folders.front();
  root.Root = PathExists(folders.back() + (folders.back() == "/" ? ".git" : "/.git"))
                  ? folders.back()
                  : root.Current;
  return root;
}

}  // namespace

bool IsAccepted(const WordJudge& judge, const SourceCheck& source, std::string_view word) {
  if (judge.Accepted.Holds(word) || source.Directives.Ignored.Holds(word)) return true;
  for (const AcceptedWords* words : source.SourceWords) {
    if (words->Holds(word)) return true;
  }
  return false;
}

void StartReport(const CheckRules& rules, FindingSink& sink) {
  if (rules.Format != ReportFormat::kSarif) return;
  sink.Root = SarifRootHere();
  AppendSarifStart(sink.Root, sink.Output);
}

void ReportFinding(const CheckRules& rules, WordJudge& judge, SourceCheck& source,
                   FindingSink& sink, const Finding& finding) {
  ++sink.Misspelled;
  if (rules.List) {
    Count(sink, finding.Word);
    // A word's suggestions are those of the first source it is found in,
    // ranked with that program's words.
    if (rules.Suggest > 0 && !sink.ListedSuggestions.contains(finding.Word)) {
      sink.ListedSuggestions.emplace(
          finding.Word,
          judge.Dictionary->Suggest(finding.Word, rules.Suggest, OwnWordsOf(source.Program)));
    }
  } else {
    Report(rules, judge, source, sink, finding);
  }
}

void EndReport(const CheckRules& rules, FindingSink& sink) {
  if (rules.List) ListMisspelled(sink);
  if (rules.Format == ReportFormat::kSarif)
    AppendSarifEnd(sink.Root, sink.Failed, sink.Artifacts, sink.Output);
}

}  // namespace quorvane
