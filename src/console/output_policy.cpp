/*
 * Applies the rules for extra output files such as the CSV and PDF files. checkBeforeDialog
 * resolves the typed path into output.path, and checkAgainstReport, checkStillAbsent and
 * createOutput all rely on that stored path afterwards. Every refusal reads as "<kind> file
 * <path><reason>". createOutput maps EEXIST to the same refusal as an existing file, so a file
 * that appears during the dialog is reported as already existing. sameFile compares names by the
 * file system's own rules and folders by identity.
 */
#include "console/output_policy.h"

#include <algorithm>
#include <cerrno>

#include "io/system_error.h"

namespace vortanex {
namespace {

// Searching from the end finds the last separator; base() points just after it, or at the start
// when there is none. For example, "/a/b.csv" gives "b.csv".
std::string baseName(const std::string& path) {
  const auto slash = std::find_if(path.rbegin(), path.rend(), isPathSeparator);
  return std::string(slash.base(), path.end());
}

// Each reason begins with its own blank, because none is added between the path and the reason.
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

// A refusal for a path longer than the system takes, or a name in it (the file's or a
// folder's) longer than the folder it is in takes.
std::optional<RunFailure> checkLengths(const ExtraOutput& output, FileSystem& files) {
  const std::string& path = output.path;
  // A path of maxPathLength characters or more is refused, and the message gives maxPathLength − 1
  // as the number of characters allowed.
  if (path.size() >= maxPathLength) {
    return refusal(output, " cannot be created: its path is longer than the " +
                               std::to_string(maxPathLength - 1) + " characters the system allows");
  }
  const std::size_t root = rootLength(path);
  // Walks the components after the root, from one separator to the next. Each component is
  // measured against the name limit of the folder that holds it: "." for a relative path's first
  // component, the root for the first component after it, and otherwise the path up to the
  // separator before it.
  for (std::size_t start = root, end; start < path.size(); start = end + 1) {
    end = static_cast<std::size_t>(std::find_if(path.begin() + static_cast<long>(start),
                                                path.end(), isPathSeparator) -
                                   path.begin());
    const long limit = files.nameMax(start == 0      ? "."
                                     : start == root ? path.substr(0, root)
                                                     : path.substr(0, start - 1));
    // A folder that cannot be examined is refused by the folder check, with its reason.
    if (limit < 0) return std::nullopt;
    // nameLength, not the byte count, is compared, so the name is measured as the file system
    // counts it.
    if (files.nameLength(std::string_view(path).substr(start, end - start)) <=
        static_cast<std::size_t>(limit)) {
      continue;
    }
    const std::string allowed = std::to_string(limit);
    // Only the last component is the file's own name; a longer one before it is reported as its
    // folder's name, with the path cut at that component.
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
  // An empty name also has no non-blank character, so it is refused here as all blanks.
  if (typedPath.find_first_not_of(' ') == std::string::npos) {
    return RunFailure::refusal(std::string(output.kind) + " file name is all blanks");
  }
  output.path = joinPath(typedPath, files.currentDirectory());
  if (isPathSeparator(output.path.back())) return refusal(output, " cannot be created: it names a folder");
  // Lengths are checked before the name itself, and both are checked before anything is looked up,
  // so a name too long is reported as such rather than as a lookup error.
  if (auto refused = checkLengths(output, files)) return refused;
  if (files.nameError(output.path) != 0) {
    return refusal(output, " cannot be created: its path holds a name the system does not allow");
  }
  if (files.isTaken(output.path)) return alreadyExists(output);
  // The folder is checked last. Its system error text goes into the refusal so the engineer sees
  // why the folder cannot take the file.
  if (const int error = files.checkFolder(folderOf(output.path)); error != 0) {
    std::string reason = " cannot be created: its folder ";
    reason += folderOf(output.path);
    reason += ": ";
    reason += systemErrorText(error);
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
  // EEXIST is tested before the missing file, so a file created meanwhile gives the refusal rather
  // than an open diagnostic.
  if (created.error == EEXIST) throw alreadyExists(output);
  if (!created.file) throw fileOpenFailure(created.error, output.channel, output.path);
  return std::move(created.file);
}

bool sameFile(const std::string& first, const std::string& second, FileSystem& files) {
  // Identical strings match without asking the file system. Otherwise the folders are compared
  // only when the names match.
  if (first == second) return true;
  if (!files.sameName(baseName(first), baseName(second))) return false;
  return files.sameFolder(folderOf(first), folderOf(second));
}

}  // namespace vortanex
