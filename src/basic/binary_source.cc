#include "basic/binary_source.h"

#include <unistd.h>

#include <cerrno>

namespace quorvane {

namespace {

constexpr char kSaveAsText[] = "load it in GW-BASIC and save it as text with SAVE \"NAME\",A";

}  // namespace

Text WhyBinary(std::string_view start) {
  start = start.substr(0, kBinaryProbeBytes);
  if (start.empty()) return "";
  const auto first = static_cast<unsigned char>(start.front());
  if (first == 0xFF) return Text("it is a tokenized GW-BASIC program, not text: ") + kSaveAsText;
  if (first == 0xFE) return Text("it is a protected GW-BASIC program, not text: ") + kSaveAsText;
  if (start.find('\0') != std::string_view::npos) {
    return "it is a binary file, not text: it holds a NUL byte in its first 8 KiB";
  }
  return "";
}

Text SourceStart(int handle) {
  Text start(kBinaryProbeBytes, '\0');
  std::size_t got = 0;
  while (got < start.size()) {
    const ssize_t read =
        pread(handle, start.data() + got, start.size() - got, static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  start.resize(got);
  return start;
}

}  // namespace quorvane
