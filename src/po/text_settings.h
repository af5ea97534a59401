// What the translators' modes (--po, --translate) take of a source's
// settings: those of the settings files the check reads for it
// (.quorvane.toml), under the command line's. The template takes the
// comments, the reading, the code page and the filters of prose and
// roles (all-words), and its walk of a folder the extensions and exclude;
// translation the reading, the code page and the roles, so that it writes
// back what the template took out.
#ifndef QUORVANE_PO_TEXT_SETTINGS_H_
#define QUORVANE_PO_TEXT_SETTINGS_H_

#include <map>
#include <memory>
#include <optional>

#include "basic/basic_rules.h"
#include "check/check_options.h"
#include "check/filters.h"
#include "po/text_sources.h"
#include "text/text.h"

namespace quorvane {

struct TextSettings {
  Syntax Reading = Syntax::kBasic;
  std::optional<Text> Encoding;  // forced, or the pages the check chooses from
  bool Comments = false;         // the template: each entry with its lines' comments, as /C
  CheckFilters Filters;
};

// The settings of the run's sources, each read once a folder.
class TextSettingsSearch {
 public:
  explicit TextSettingsSearch(const CheckOptions& options);

  // Sets settings to those of the source at path, and pages to its code
  // pages. Returns false, having said why, when a settings file that holds
  // for it is broken or the code page it names is none.
  bool ForSource(const Text& path, TextSettings& settings, const SourcePages*& pages);

 private:
  const CheckOptions& Options_;
  std::shared_ptr<ConfigSearch> Search_;
  std::map<std::optional<Text>, std::unique_ptr<SourcePages>> Pages_;  // by encoding; null: failed
};

}  // namespace quorvane

#endif  // QUORVANE_PO_TEXT_SETTINGS_H_
