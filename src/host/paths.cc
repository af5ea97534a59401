#include "host/paths.h"

#include <charconv>

namespace quorvane {

std::size_t FolderLength(std::string_view path, Separators separators) {
  const std::size_t last =
      separators == Separators::kDos ? path.find_last_of("/\\") : path.rfind('/');
  return last == std::string_view::npos ? 0 : last + 1;
}

Text FolderOf(std::string_view path, Separators separators) {
  return Text(path.substr(0, FolderLength(path, separators)));
}

int DescriptorNamedBy(std::string_view path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(folder)) continue;
    const std::string_view number = path.substr(folder.size());
    int descriptor = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), descriptor);
    const bool whole = !number.empty() && end == number.data() + number.size() && number[0] != '+';
    return error == std::errc() && whole && descriptor >= 0 ? descriptor : -1;
  }
  return -1;
}

}  // namespace quorvane
