/*
 * PosixFileSystem answers the program's questions about paths with stat, lstat, access and
 * pathconf, and opens output files as PosixFile objects that own their descriptors. Every open
 * goes through openRetrying, so each descriptor is close-on-exec and a new file gets mode 0666
 * before the umask. Files that must be named only when complete are handed to
 * createPosixPendingFile.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "io/file_system.h"
#include "io/posix/file.h"
#include "io/posix/pending_file.h"

namespace vortanex {
namespace {

constexpr mode_t newFileMode = 0666;  // narrowed by the umask

// Only an open cut short by a signal is tried again; any other failure returns -1 with errno left
// by open(), so callers must read errno before making another call.
int openRetrying(const char* path, int flags) {
  for (;;) {
    const int fd = ::open(path, flags | O_CLOEXEC, newFileMode);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

}  // namespace

std::optional<std::string> PosixFileSystem::currentDirectory() {
  char buffer[PATH_MAX];
  // getcwd fails when the directory's path does not fit PATH_MAX or the directory was removed, and
  // both cases give nullopt.
  if (::getcwd(buffer, sizeof buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

bool PosixFileSystem::isExistingFile(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a dangling link counts as not existing, while a FIFO or device
  // counts as a file.
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool PosixFileSystem::isTaken(const std::string& path) {
  struct stat status {};
  // lstat does not follow links, so even a dangling symbolic link makes the name taken.
  return ::lstat(path.c_str(), &status) == 0;
}

OpenResult PosixFileSystem::createNew(const std::string& path) {
  // O_EXCL makes the call fail with EEXIST when the name exists, so an existing file is never
  // opened or replaced here.
  const int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) return {nullptr, errno};
  return {std::make_unique<PosixFile>(fd, true), 0};
}

OpenResult PosixFileSystem::openExisting(const std::string& path) {
  int fd = openRetrying(path.c_str(), O_WRONLY);
  if (fd >= 0) return {std::make_unique<PosixFile>(fd, true), 0};
  // Only a refusal to write falls back to a read-only open, and other errors such as ENOENT are
  // returned at once.
  if (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY) {
    return {nullptr, errno};
  }
  // Saved before the second open overwrites errno, so a failed read-only open still reports why
  // writing was refused.
  const int writeError = errno;
  fd = openRetrying(path.c_str(), O_RDONLY);
  if (fd < 0) return {nullptr, writeError};
  return {std::make_unique<PosixFile>(fd, false), 0};
}

int PosixFileSystem::checkFolder(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  // The folder needs write permission to add entries and search permission to reach them.
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool PosixFileSystem::sameFolder(const std::string& first, const std::string& second) {
  // By identity, device and inode: no path needs to be resolved, however long.
  struct stat firstStatus {};
  struct stat secondStatus {};
  return ::stat(first.c_str(), &firstStatus) == 0 && ::stat(second.c_str(), &secondStatus) == 0 &&
         S_ISDIR(firstStatus.st_mode) && S_ISDIR(secondStatus.st_mode) &&
         firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

PendingResult PosixFileSystem::createPending(const std::string& path,
                                             std::string_view hiddenPrefix) {
  return createPosixPendingFile(path, hiddenPrefix);
}

int readableFileError(const std::string& path) {
  const int fd = openRetrying(path.c_str(), O_RDONLY);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

long PosixFileSystem::nameMax(const std::string& folder) {
  return ::pathconf(folder.c_str(), _PC_NAME_MAX);
}

}  // namespace vortanex
