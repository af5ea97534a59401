#include "host/paths.h"

namespace quorvane {

std::size_t FolderLength(std::string_view path, Separators separators) {
  const std::size_t last = separators == Separators::kDos ? path.find_last_of("/\\") : path.rfind('/');
  return last == std::string_view::npos ? 0 : last + 1;
}

Text FolderOf(std::string_view path, Separators separators) {
  return Text(path.substr(0, FolderLength(path, separators)));
}

}  // namespace quorvane
