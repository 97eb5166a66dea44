#include "io/file_system.h"

namespace vortanex {

// The same on both platforms: the blanks go, then the platform's own joining.
std::string resolvePath(std::string_view name, const std::optional<std::string>& directory) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = name.find_last_not_of(' ');
  return joinPath(name.substr(first, last - first + 1), directory);
}

}  // namespace vortanex
