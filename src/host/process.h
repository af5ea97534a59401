// Process-wide set-up.
#ifndef QUORVANE_HOST_PROCESS_H_
#define QUORVANE_HOST_PROCESS_H_

namespace quorvane {

// Makes the console and the files safe to use whatever the process was
// started with:
// - A reader that goes away (quorvane | head) must not kill the run before
//   the extract is complete, so broken pipes become failed writes.
// - A file-size limit (ulimit -f) must not kill the run either: a write
//   past it fails, and is reported, as one to a full disk does.
// - A standard stream that was closed keeps its number taken, by /dev/null
//   opened the wrong way round, so that it still fails as a closed one
//   would, and the source or the extract can never be given that number
//   and receive console output.
// - An interrupted run removes the extract it was writing, which has not
//   yet replaced the older one.
void PrepareProcess();

}  // namespace quorvane

#endif  // QUORVANE_HOST_PROCESS_H_
