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
// - A signal that ends the run removes a temporary file of the run first
//   (see host/signal_cleanup.h).
// - A large buffer (that of a long line) stays mapped on its own and goes
//   back to the system when freed. The C library would otherwise raise the
//   size it maps from after the first such buffer is freed, so that the
//   next pass over the same line grows its buffers in the heap, each copy
//   left behind resident: 15 MiB more for a line of 92 MB.
void PrepareProcess();

// Ends the process by SIGPIPE's default action, as the usual filters end
// when their reader goes away. Returns only if that fails.
void EndByBrokenPipe();

}  // namespace quorvane

#endif  // QUORVANE_HOST_PROCESS_H_
