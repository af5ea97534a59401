#include "po/text_settings.h"

#include "check/check_run.h"

namespace quorvane {

TextSettingsSearch::TextSettingsSearch(const CheckOptions& options)
    : Options_(options),
      Search_(options.Search ? options.Search : MakeConfigSearch(options.Config)) {}

bool TextSettingsSearch::ForSource(const Text& path, TextSettings& settings,
                                   const SourcePages*& pages) {
  const SourceSettings& found = Search_->ForSource(path);
  if (found.Broken != nullptr) return false;  // the search has said why
  Settings values = found.Values;
  values.Override(Options_.Given);
  settings.Reading = values.Syntax.Value == SettingsSyntax::kDos ? Syntax::kDos : Syntax::kBasic;
  settings.Encoding = values.Encoding.Value;
  settings.Comments = values.Comments.Value.value_or(false);
  settings.Filters = FiltersOf(values);
  auto made = Pages_.find(settings.Encoding);
  if (made == Pages_.end()) {
    auto made_pages = std::make_unique<SourcePages>();
    if (!MakeSourcePages(settings.Encoding, *made_pages)) made_pages.reset();
    made = Pages_.emplace(settings.Encoding, std::move(made_pages)).first;
  }
  if (!made->second) return false;
  pages = made->second.get();
  return true;
}

}  // namespace quorvane
