#include "io/windows/paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "io/file_system.h"
#include "io/system_error.h"
#include "io/windows/text.h"

namespace vortanex {
namespace {

bool hasDrive(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// "\\?\" or "\\.\" at the start, either slash taken: a device form, its '?' or '.' returned.
char deviceForm(std::string_view path) {
  if (path.size() < 4 || !isPathSeparator(path[0]) || !isPathSeparator(path[1]) ||
      !isPathSeparator(path[3])) {
    return '\0';
  }
  return path[2] == '?' || path[2] == '.' ? path[2] : '\0';
}

bool startsWithUnc(std::string_view rest) {
  return rest.size() >= 4 && std::toupper(static_cast<unsigned char>(rest[0])) == 'U' &&
         std::toupper(static_cast<unsigned char>(rest[1])) == 'N' &&
         std::toupper(static_cast<unsigned char>(rest[2])) == 'C' && isPathSeparator(rest[3]);
}

// The length of a share's root "\\srv\share\" from `at`, the start of the server's name.
std::size_t shareRootEnd(std::string_view path, std::size_t at) {
  for (int part = 0; part < 2 && at < path.size(); ++part) {
    while (at < path.size() && !isPathSeparator(path[at])) ++at;
    if (at < path.size()) ++at;
  }
  return at;
}

// The path without the long form's prefix: "C:\x" for "\\?\C:\x", "\\srv\s\x" for
// "\\?\UNC\srv\s\x"; any other path as it is.
std::string withoutLongPrefix(std::string_view path) {
  if (deviceForm(path) != '?') return std::string(path);
  const std::string_view rest = path.substr(4);
  if (hasDrive(rest)) return std::string(rest);
  if (startsWithUnc(rest)) return "\\\\" + std::string(rest.substr(4));
  return std::string(path);
}

std::string backslashed(std::string_view path) {
  std::string result(path);
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}

}  // namespace

const char pathSeparator = '\\';
const std::size_t maxPathLength = 32767;

bool isPathSeparator(char c) {
  return c == '\\' || c == '/';
}

std::size_t rootLength(std::string_view path) {
  if (hasDrive(path)) return path.size() > 2 && isPathSeparator(path[2]) ? 3 : 2;
  if (deviceForm(path) == '?') {  // the long forms "\\?\C:\" and "\\?\UNC\srv\share\"
    const std::string_view rest = path.substr(4);
    if (hasDrive(rest)) return 4 + rootLength(rest);
    if (startsWithUnc(rest)) return shareRootEnd(path, 8);
  }
  if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) {
    return shareRootEnd(path, 2);
  }
  return !path.empty() && isPathSeparator(path[0]) ? 1 : 0;
}

std::string joinPath(std::string_view name, const std::optional<std::string>& directory) {
  const std::size_t root = rootLength(name);
  if (!directory || root >= 3 || (root == 2 && !hasDrive(name))) return backslashed(name);
  std::string path = *directory;
  if (root == 1) {  // "\x": on the working folder's drive or share
    path = path.substr(0, rootLength(path));
    if (!path.empty() && isPathSeparator(path.back())) path.pop_back();
    return backslashed(path + std::string(name));
  }
  std::string_view rest = name;
  if (root == 2) {  // "D:x": in the working folder when it is on D:, else at D:'s root
    if (!hasDrive(path) || std::toupper(static_cast<unsigned char>(path[0])) !=
                               std::toupper(static_cast<unsigned char>(name[0]))) {
      return backslashed(std::string(name.substr(0, 2)) + "\\" + std::string(name.substr(2)));
    }
    rest = name.substr(2);
  }
  if (path.empty() || !isPathSeparator(path.back())) path += '\\';
  path += rest;
  return backslashed(path);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  const std::size_t root = rootLength(path);
  if (slash + 1 <= root) return path.substr(0, root);
  return path.substr(0, slash);
}

namespace windows {

std::wstring longPath(std::string_view fullPath) {
  const std::string path = backslashed(withoutLongPrefix(fullPath));
  const std::size_t root = rootLength(path);
  std::vector<std::string> parts;
  std::size_t at = root;
  while (at <= path.size()) {
    std::size_t end = path.find('\\', at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string result = path.substr(0, root);
  if (!result.empty() && result.back() != '\\') result += '\\';
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += '\\';
    result += parts[i];
  }
  if (result.rfind("\\\\", 0) == 0) return wide("\\\\?\\UNC\\" + result.substr(2));
  if (hasDrive(result)) return wide("\\\\?\\" + result);
  return wide(result);  // not a full path: left to the system
}

int nameRefusal(std::string_view fullPath) {
  // The digits 0 to 9 and the superscripts one, two and three (UTF-8) after COM and LPT.
  static constexpr std::array<std::string_view, 32> reserved = {
      "CON",  "PRN",         "AUX",         "NUL",         "CONIN$",      "CONOUT$", "COM0",
      "COM1", "COM2",        "COM3",        "COM4",        "COM5",        "COM6",    "COM7",
      "COM8", "COM9",        "COM\xc2\xb9", "COM\xc2\xb2", "COM\xc2\xb3", "LPT0",    "LPT1",
      "LPT2", "LPT3",        "LPT4",        "LPT5",        "LPT6",        "LPT7",    "LPT8",
      "LPT9", "LPT\xc2\xb9", "LPT\xc2\xb2", "LPT\xc2\xb3"};
  // Of the device forms only the long forms of a drive's or a share's path name a file.
  if (deviceForm(fullPath) != '\0' && withoutLongPrefix(fullPath) == fullPath) {
    return devicePathError;
  }
  std::size_t at = rootLength(fullPath);
  while (at < fullPath.size()) {
    std::size_t end = at;
    while (end < fullPath.size() && !isPathSeparator(fullPath[end])) ++end;
    const std::string_view name = fullPath.substr(at, end - at);
    at = end + 1;
    if (name.empty() || name == "." || name == "..") continue;
    for (const char c : name) {
      if (static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"|?*").find(c) !=
                                                    std::string_view::npos) {
        return nameCharacterError;
      }
    }
    if (name.back() == '.' || name.back() == ' ') return nameEndError;
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(reserved.begin(), reserved.end(), stem) != reserved.end()) {
      return deviceNameError;
    }
  }
  return 0;
}

}  // namespace windows
}  // namespace vortanex
