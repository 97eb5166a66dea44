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

// A new file that gets its name only when complete. Destroyed or closed without a name, it
// leaves nothing behind.
class PendingFile : public OutputFile {
 public:
  struct Naming {
    enum class Step { none, write, close, name };
    Step failed = Step::none;  // the step that failed
    int error = 0;             // its errno
  };
  // Closes the file and gives it its name, never replacing a file of that name (EEXIST
  // then). Sync the file first: a file of the name is then always complete. When a step
  // fails, no file of the name was made and the file is gone (`write` for bytes that had to
  // be copied on a file system without hard links).
  virtual Naming closeAndName() = 0;
};

struct PendingResult {
  std::unique_ptr<PendingFile> file;  // null on failure
  int error = 0;                      // errno when the operating system refused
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
  // True when both paths lead to one and the same folder, however they are written (links,
  // dot components, paths longer than the system resolves); false when either cannot be
  // examined.
  virtual bool sameFolder(const std::string& first, const std::string& second) = 0;
  // Creates a new, empty file for the full path `path` in that path's folder, which stays
  // held from here on: a folder moved meanwhile still receives the file. The file has no
  // name until PendingFile::closeAndName(), so that none is left behind however the process
  // ends; where the file system makes no files without a name, it has a hidden one, made of
  // `hiddenPrefix` and six characters, until then.
  virtual PendingResult createPending(const std::string& path, std::string_view hiddenPrefix) = 0;
  // 0 when the system allows every name of the full path `path`; else the error creating
  // it would give: on Windows the code of the reason for "C:\w\CON", "C:\w\a<b" or
  // "C:\w\a." (io/system_error.h).
  virtual int nameError(const std::string& path) {
    (void)path;
    return 0;
  }
  // The length of a name as nameMax counts it: UTF-8 bytes on POSIX, UTF-16 units on
  // Windows (a name of 128 "\u00e9" is 256 bytes and 128 units).
  virtual std::size_t nameLength(std::string_view name) { return name.size(); }
  // True when two names in one folder name one file: byte for byte on POSIX; on Windows
  // as NTFS compares them, letter case ignored.
  virtual bool sameName(const std::string& first, const std::string& second) {
    return first == second;
  }
  // The longest name a file in `folder` may have; -1 when it cannot be told.
  virtual long nameMax(const std::string& folder) {
    (void)folder;
    return -1;
  }
};

// The full path of a typed name: blanks at both ends dropped, resolved against `directory`
// (no dot components or links resolved); "" for a name of blanks only.
std::string resolvePath(std::string_view name, const std::optional<std::string>& directory);

// The full path of a name as given, blanks and all, against `directory`: "/w/a b " for
// "a b " in "/w"; the name itself when it is a full path or there is no directory. On
// Windows also "C:\w\x" for "x" in "C:\w", "C:\x" for "\x", backslashes shown.
std::string joinPath(std::string_view name, const std::optional<std::string>& directory);

// The folder part of a full path: "/a/b" for "/a/b/c", "/" for "/c", "." for "c".
std::string folderOf(const std::string& path);

// What separates a path's names: '/', or on Windows '\\' (which also takes '/').
extern const char pathSeparator;
bool isPathSeparator(char c);

// The length of a full path's root: 1 for "/a", 0 for "a"; on Windows 3 for "C:\a" and
// the length of "\\srv\share\" for a path on that share.
std::size_t rootLength(std::string_view path);

// The longest path the system takes, its terminating null counted: PATH_MAX, or on Windows
// the 32,767 characters of a "\\?\" path.
extern const std::size_t maxPathLength;

// 0 when the file at `path` can be opened for reading; otherwise the errno.
int readableFileError(const std::string& path);

class PosixFileSystem final : public FileSystem {
 public:
  std::optional<std::string> currentDirectory() override;
  bool isExistingFile(const std::string& path) override;
  bool isTaken(const std::string& path) override;
  OpenResult createNew(const std::string& path) override;
  OpenResult openExisting(const std::string& path) override;
  int checkFolder(const std::string& folder) override;
  bool sameFolder(const std::string& first, const std::string& second) override;
  PendingResult createPending(const std::string& path, std::string_view hiddenPrefix) override;
  long nameMax(const std::string& folder) override;
};

}  // namespace vortanex
