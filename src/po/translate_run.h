// Translations written back as a run: quorvane --translate=FILE. Each source
// is written with its literals translated as the PO file FILE says, over
// the source (the old one kept as NAME~) or to the file -o names.
#ifndef QUORVANE_PO_TRANSLATE_RUN_H_
#define QUORVANE_PO_TRANSLATE_RUN_H_

#include <optional>
#include <vector>

#include "check/check_options.h"
#include "host/exit_status.h"
#include "text/text.h"

namespace quorvane {

// Writes the translations of po_path into each source in turn, going on
// after one that fails. Returns the status.
int RunTranslation(const CheckOptions& options, const Text& po_path,
                   const std::optional<Text>& output, const std::vector<Text>& names);

}  // namespace quorvane

#endif  // QUORVANE_PO_TRANSLATE_RUN_H_
