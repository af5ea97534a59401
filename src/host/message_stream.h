// Standard input as a stream of messages that come when they come, for the
// language server: a wait with a time limit, a read of what is there, and
// whether another process (the editor that started the server) still runs.
#ifndef QUORVANE_HOST_MESSAGE_STREAM_H_
#define QUORVANE_HOST_MESSAGE_STREAM_H_

#include <cstdint>

#include "text/text.h"

namespace quorvane {

enum class InputState { kReady, kQuiet, kFailed };

// Waits up to milliseconds (0: not at all) for standard input to have
// bytes or its end. kFailed, with error set, when it cannot be waited on.
InputState WaitForInput(int milliseconds, int& error);

// Appends what standard input holds now, up to 64 KiB, to bytes. Returns
// the bytes read, 0 at its end, or -1 with error set.
long ReadInput(Text& bytes, int& error);

// Whether the process pid still runs (or runs as another user's).
bool ProcessRuns(std::int64_t pid);

}  // namespace quorvane

#endif  // QUORVANE_HOST_MESSAGE_STREAM_H_
