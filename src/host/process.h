// Process-wide set-up and the end of a run.
#ifndef QUORVANE_HOST_PROCESS_H_
#define QUORVANE_HOST_PROCESS_H_

namespace quorvane {

// A reader that goes away (quorvane | head) must not kill the run before
// the extract is complete: broken pipes become failed writes instead.
void IgnoreBrokenPipes();

[[noreturn]] void EndRun(int status);

}  // namespace quorvane

#endif  // QUORVANE_HOST_PROCESS_H_
