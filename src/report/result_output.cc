#include "report/result_output.h"

#include <cerrno>

#include "host/console.h"
#include "host/exit_status.h"
#include "text/text.h"

namespace quorvane {

Written WriteResult(std::string_view text, const char* what, Stream stream) {
  const int error = stream == Stream::kOutput ? WriteOutput(text) : WriteErrorOutput(text);
  if (error == 0) return Written::kAll;
  if (error == EPIPE) return Written::kReaderGone;
  ReportError(Text("cannot write the ") + what + ": " + DescribeError(error));
  return Written::kFailed;
}

int StatusAfter(Written written, int failed) {
  return written == Written::kReaderGone ? kBrokenPipeStatus : failed;
}

}  // namespace quorvane
