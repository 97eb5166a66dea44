#pragma once

#include "io/file_system.h"

// The file system through the wide Windows API: long paths through "\\?\", names Windows
// refuses refused before anything is opened (with the code of the reason, io/system_error.h),
// one file under two names told by its volume serial number and file index.
namespace vortanex {

class WindowsFileSystem final : public FileSystem {
 public:
  std::optional<std::string> currentDirectory() override;
  bool isExistingFile(const std::string& path) override;
  bool isTaken(const std::string& path) override;
  OpenResult createNew(const std::string& path) override;
  OpenResult openExisting(const std::string& path) override;
  int checkFolder(const std::string& folder) override;
  bool sameFolder(const std::string& first, const std::string& second) override;
  PendingResult createPending(const std::string& path, std::string_view hiddenPrefix) override;
  // As NTFS compares names: ordinal, letter case ignored ("a.pdf" is "A.PDF").
  bool sameName(const std::string& first, const std::string& second) override;
  long nameMax(const std::string& folder) override;
  std::size_t nameLength(std::string_view name) override;
  int nameError(const std::string& path) override;
};

// A new file that is hidden and marked for deletion until closeAndName() takes the mark
// away and renames it, never replacing, to the last name of `path`: a run ended any way
// before then leaves nothing; a kill in that last moment leaves the hidden file.
PendingResult createWindowsPendingFile(const std::string& path, std::string_view hiddenPrefix);

}  // namespace vortanex
