#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "io/output_file.h"

// The file system as the program needs it, behind a seam so tests can use a fake.
namespace vortanex {

struct OpenResult {
  std::unique_ptr<OutputFile> file;  // null on failure
  int error = 0;                     // errno when the operating system refused
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The working directory as a full path; nullopt when it cannot be found.
  virtual std::optional<std::string> currentDirectory() = 0;
  // True for a path that can be examined and is not a directory.
  virtual bool isExistingFile(const std::string& path) = 0;
  // True when anything has that name: a file, a folder, a link even if it leads nowhere.
  virtual bool isTaken(const std::string& path) = 0;
  // Creates a new, empty file; fails if one of that name exists.
  virtual OpenResult createNew(const std::string& path) = 0;
  // Opens an existing file for writing at its first byte, leaving its content as it is;
  // falls back to a read-only file when writing is refused.
  virtual OpenResult openExisting(const std::string& path) = 0;
  // 0 when `folder` is a directory in which files can be created; otherwise the errno.
  virtual int checkFolder(const std::string& folder) = 0;
  // The folder as a full path with links and dot components resolved; nullopt when it
  // cannot be resolved.
  virtual std::optional<std::string> realFolder(const std::string& folder) = 0;
  // Creates a new, empty file of a fresh name beginning with `prefix` (a full path prefix);
  // `path` receives the name.
  virtual OpenResult createTemporary(const std::string& prefix, std::string& path) = 0;
  // Gives the file at `from` the name `to` as well, never replacing a file of that name
  // (EEXIST then), and removes the name `from`. 0 or the errno.
  virtual int moveNoReplace(const std::string& from, const std::string& to) = 0;
  // Removes the name; 0 or the errno.
  virtual int remove(const std::string& path) = 0;
  // The longest name a file in `folder` may have; -1 when it cannot be told.
  virtual long nameMax(const std::string& folder) {
    (void)folder;
    return -1;
  }
};

// The full path of a typed name: blanks at both ends dropped, resolved against `directory`
// (no dot components or links resolved); "" for a name of blanks only.
std::string resolvePath(std::string_view name, const std::optional<std::string>& directory);

// The folder part of a full path: "/a/b" for "/a/b/c", "/" for "/c", "." for "c".
std::string folderOf(const std::string& path);

class PosixFileSystem final : public FileSystem {
 public:
  std::optional<std::string> currentDirectory() override;
  bool isExistingFile(const std::string& path) override;
  bool isTaken(const std::string& path) override;
  OpenResult createNew(const std::string& path) override;
  OpenResult openExisting(const std::string& path) override;
  int checkFolder(const std::string& folder) override;
  std::optional<std::string> realFolder(const std::string& folder) override;
  OpenResult createTemporary(const std::string& prefix, std::string& path) override;
  int moveNoReplace(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  long nameMax(const std::string& folder) override;
};

}  // namespace vortanex
