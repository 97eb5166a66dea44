/*
 * Splits and joins paths on '/' alone: a typed name is trimmed and resolved against a directory,
 * and the folder part is cut off a path.
 */
#include "io/file_system.h"

namespace vortanex {

std::string resolvePath(std::string_view name, const std::optional<std::string>& directory) {
  // Only spaces count as blanks here, not tabs.
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = name.find_last_not_of(' ');
  const std::string_view trimmed = name.substr(first, last - first + 1);
  if (trimmed.front() == '/' || !directory) return std::string(trimmed);
  std::string path = *directory;
  // A slash is added only when the directory does not already end in one, so "/" and "x" make
  // "/x".
  if (path.empty() || path.back() != '/') path += '/';
  path += trimmed;
  return path;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace vortanex
