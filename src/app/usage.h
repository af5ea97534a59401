// The texts a run writes of itself: the help, the version, the banner, and
// the refusal of a command line that cannot be used.
#ifndef QUORVANE_APP_USAGE_H_
#define QUORVANE_APP_USAGE_H_

#include "app/command_line.h"
#include "host/exit_status.h"
#include "text/text.h"

namespace quorvane {

// Reports why, with the hint to ask for the help. Returns kUsageStatus.
int RefuseUsage(const Text& why);

// Writes the help or the version: they are the whole of the run, so a
// failure to write them is its failure. Returns the exit status.
int Answer(Question question);

// The name and notice that start a run's dialogue on the console.
void WriteBanner();

}  // namespace quorvane

#endif  // QUORVANE_APP_USAGE_H_
