#include "console/output_policy.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace vortanex {
namespace {

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

RunFailure refusal(const ExtraOutput& output, std::string_view reason) {
  std::string text(output.kind);
  text += " file ";
  text += output.path;
  text += reason;
  return RunFailure::refusal(std::move(text));
}

RunFailure alreadyExists(const ExtraOutput& output) {
  return refusal(output, " already exists; it is not replaced");
}

// The full path of the name as given, blanks and all, against the working directory.
std::string fullPath(const std::string& name, const std::optional<std::string>& directory) {
  if (name.front() == '/' || !directory) return name;
  std::string path = *directory;
  if (path.empty() || path.back() != '/') path += '/';
  return path + name;
}

// A refusal for a path longer than the system takes, or a name in it (the file's or a
// folder's) longer than the folder it is in takes.
std::optional<RunFailure> checkLengths(const ExtraOutput& output, FileSystem& files) {
  const std::string& path = output.path;
  if (path.size() >= PATH_MAX) {
    return refusal(output, " cannot be created: its path is longer than the " +
                               std::to_string(PATH_MAX - 1) + " characters the system allows");
  }
  for (std::size_t start = path.front() == '/' ? 1 : 0, end; start < path.size(); start = end + 1) {
    end = std::min(path.find('/', start), path.size());
    const long limit = files.nameMax(start == 0   ? "."
                                     : start == 1 ? "/"
                                                  : path.substr(0, start - 1));
    // A folder that cannot be examined is refused by the folder check, with its reason.
    if (limit < 0) return std::nullopt;
    if (end - start <= static_cast<std::size_t>(limit)) continue;
    const std::string allowed = std::to_string(limit);
    if (end == path.size()) {
      return refusal(output, " cannot be created: its name is longer than the " + allowed +
                                 " characters its folder allows");
    }
    return refusal(output, " cannot be created: the name of its folder " + path.substr(0, end) +
                               " is longer than the " + allowed + " characters allowed there");
  }
  return std::nullopt;
}

}  // namespace

std::optional<RunFailure> checkBeforeDialog(ExtraOutput& output, const std::string& typedPath,
                                            FileSystem& files) {
  if (typedPath.find_first_not_of(' ') == std::string::npos) {
    return RunFailure::refusal(std::string(output.kind) + " file name is all blanks");
  }
  output.path = fullPath(typedPath, files.currentDirectory());
  if (output.path.back() == '/') return refusal(output, " cannot be created: it names a folder");
  if (auto refused = checkLengths(output, files)) return refused;
  if (files.isTaken(output.path)) return alreadyExists(output);
  if (const int error = files.checkFolder(folderOf(output.path)); error != 0) {
    char buffer[256];
    std::string reason = " cannot be created: its folder ";
    reason += folderOf(output.path);
    reason += ": ";
    reason += strerror_r(error, buffer, sizeof buffer);
    return refusal(output, reason);
  }
  return std::nullopt;
}

std::optional<RunFailure> checkAgainstReport(const ExtraOutput& output,
                                             const std::string& reportPath, FileSystem& files) {
  if (!sameFile(output.path, reportPath, files)) return std::nullopt;
  return refusal(output, " is the report file itself; it is not written");
}

void checkStillAbsent(const ExtraOutput& output, FileSystem& files) {
  if (files.isTaken(output.path)) throw alreadyExists(output);
}

std::unique_ptr<OutputFile> createOutput(const ExtraOutput& output, FileSystem& files) {
  OpenResult created = files.createNew(output.path);
  if (created.error == EEXIST) throw alreadyExists(output);
  if (!created.file) throw fileOpenFailure(created.error, output.channel, output.path);
  return std::move(created.file);
}

bool sameFile(const std::string& first, const std::string& second, FileSystem& files) {
  if (first == second) return true;
  if (baseName(first) != baseName(second)) return false;
  return files.sameFolder(folderOf(first), folderOf(second));
}

}  // namespace vortanex
