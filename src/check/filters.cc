#include "check/filters.h"

namespace quorvane {

namespace {

bool* FilterNamed(std::string_view name, CheckFilters& filters) {
  if (name == "prose") return &filters.Prose;
  if (name == "code") return &filters.Code;
  if (name == "names") return &filters.Names;
  if (name == "keywords") return &filters.Keywords;
  if (name == "compounds") return &filters.Compounds;
  if (name == "language") return &filters.Language;
  if (name == "roles") return &filters.Roles;
  if (name == "capitalised") return &filters.Capitalised;
  if (name == "repeated") return &filters.Repeated;
  if (name == "letters") return &filters.Letters;
  if (name == "prefixes") return &filters.Prefixes;
  return nullptr;
}

}  // namespace

std::optional<std::string_view> TurnOffFilters(std::string_view list, CheckFilters& filters) {
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    bool* const filter = FilterNamed(name, filters);
    if (filter == nullptr) return name;
    *filter = false;
    if (comma == std::string_view::npos) return std::nullopt;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace quorvane
