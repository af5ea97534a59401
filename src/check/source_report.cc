#include "check/source_report.h"

#include "report/json_report.h"
#include "report/report.h"
#include "report/sarif_report.h"

namespace quorvane {

namespace {


void Count(CheckState& check, std::string_view word) {
  const auto counted = check.Counts.find(word);
  if (counted == check.Counts.end()) {
    check.Counts.emplace(word, 1);
  } else {
    ++counted->second;
  }
}

void Report(CheckState& check, const Finding& finding) {
  const auto own = [&check](std::string_view word) {
    return IsProgramName(check.Names, word) || IsProgramName(check.TextWords, word);
  };
  const std::vector<Text> suggestions =
      check.Suggest > 0 ? check.Dictionary->Suggest(finding.Word, check.Suggest, own) : std::vector<Text>();
  switch (check.Format) {
    case ReportFormat::kText:
      AppendFinding(check.SourceLabel, static_cast<std::size_t>(finding.Line), finding.Column,
                    finding.Word, suggestions, check.Output);
      break;
    case ReportFormat::kJson:
      AppendJsonFinding(check.SourceLabel, finding, check.Suggest > 0, suggestions, check.Output);
      break;
    case ReportFormat::kSarif:
      AppendSarifResult(check.SourceLabel, finding, suggestions, check.Reported == 0, check.Output);
      break;
  }
  ++check.Reported;
}

void ListMisspelled(CheckState& check) {
  for (const auto& [word, count] : MostFrequentFirst(check.Counts)) {
    AppendListed(count, word, check.Suggest > 0 ? check.Dictionary->Suggest(word, check.Suggest) : std::vector<Text>(),
                 check.Output);
  }
}

}  // namespace

bool IsAccepted(const CheckState& check, std::string_view word) {
  if (check.Accepted.Holds(word) || check.Directives.Ignored.Holds(word)) return true;
  for (const AcceptedWords* words : check.SourceWords) {
    if (words->Holds(word)) return true;
  }
  return false;
}

void StartReport(CheckState& check) {
  if (check.Format == ReportFormat::kSarif) AppendSarifStart(check.Output);
}

void ReportFinding(CheckState& check, const Finding& finding) {
  ++check.Misspelled;
  if (check.List) {
    Count(check, finding.Word);
  } else {
    Report(check, finding);
  }
}

void EndReport(CheckState& check) {
  if (check.List) ListMisspelled(check);
  if (check.Format == ReportFormat::kSarif) AppendSarifEnd(check.Output);
}

}  // namespace quorvane
