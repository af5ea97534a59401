#include "lsp/lsp_run.h"

#include "host/console.h"
#include "host/message_stream.h"
#include "lsp/language_server.h"
#include "lsp/message_reader.h"

namespace quorvane {

namespace {

// How often the editor's process is looked for while nothing comes.
constexpr int kParentLookMilliseconds = 1000;

}  // namespace

int RunLanguageServer() {
  LanguageServer server;
  MessageReader reader;
  Text out;
  for (;;) {
    int error = 0;
    const InputState state = WaitForInput(kParentLookMilliseconds, error);
    if (state == InputState::kFailed) {
      ReportError("cannot read the messages: " + DescribeError(error));
      return kServerFailed;
    }
    if (state == InputState::kQuiet) {
      if (!ProcessRuns(server.Parent())) {
        ReportError("the editor's process is gone");
        return kServerFailed;
      }
      continue;
    }
    // What came, and whatever else comes at once: changes that come
    // faster than the check are so taken together before it.
    Text bytes;
    bool ended = false;
    do {
      const long got = ReadInput(bytes, error);
      if (got < 0) {
        ReportError("cannot read the messages: " + DescribeError(error));
        return kServerFailed;
      }
      ended = got == 0;
    } while (!ended && WaitForInput(0, error) == InputState::kReady);
    reader.Append(bytes);
    std::vector<Text> bodies;
    Text body;
    FrameStatus status;
    while ((status = reader.Next(body)) == FrameStatus::kMessage) bodies.push_back(std::move(body));
    server.HandleBatch(bodies, out);
    if (!server.Exited()) server.CheckChanged(out);
    if (const int written = WriteOutput(out)) {
      ReportError("cannot write the messages: " + DescribeError(written));
      return kServerFailed;
    }
    out.clear();
    if (server.Exited()) return server.ExitStatus();
    // The suggestions of new words, one word at a time while nothing comes.
    while (status == FrameStatus::kNeedMore && !ended && server.SuggestionsPending() &&
           WaitForInput(0, error) == InputState::kQuiet) {
      server.SuggestSome(out);
      if (const int written = WriteOutput(out)) {
        ReportError("cannot write the messages: " + DescribeError(written));
        return kServerFailed;
      }
      out.clear();
    }
    if (status != FrameStatus::kNeedMore) {
      ReportError(FrameFailureText(status));
      return kServerFailed;
    }
    if (ended) {
      ReportError(reader.MidMessage() ? "the messages end in the middle of one"
                                      : "the messages end without exit");
      return kServerFailed;
    }
  }
}

}  // namespace quorvane
