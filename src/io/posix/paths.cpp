/*
 * POSIX path rules: '/' is the only separator and a root is one leading slash.
 */
#include <climits>

#include "io/file_system.h"

namespace vortanex {

const char pathSeparator = '/';
const std::size_t maxPathLength = PATH_MAX;

bool isPathSeparator(char c) {
  return c == '/';
}

std::size_t rootLength(std::string_view path) {
  return !path.empty() && path.front() == '/' ? 1 : 0;
}

std::string joinPath(std::string_view name, const std::optional<std::string>& directory) {
  // An absolute name, or a missing directory, leaves the name as it stands.
  if ((!name.empty() && name.front() == '/') || !directory) return std::string(name);
  std::string path = *directory;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // For example, "a/b" gives "a", "/x" gives "/", "x" gives ".", and "a/" gives "a".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace vortanex
