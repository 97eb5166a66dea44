#include "io/posix/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "io/posix/file.h"
#include "io/posix/hidden_file.h"

namespace vortanex {
namespace {

using Step = PendingFile::Naming::Step;

// The errors of a file system that has no hard links.
bool noHardLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == EMLINK;
}

// The errors of a file system, or a kernel, that makes no files without a name.
bool noUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the file without a name `fd` the name `name` in `folder`; 0 or the errno.
// EOPNOTSUPP when neither way of naming it is open to this process.
int linkUnnamed(int fd, int folder, const std::string& name) {
  char procPath[48];
  std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, procPath, folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  if (error != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return error;
  // No /proc: the other way needs the right to look up any file.
  if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return errno == ENOENT ? EOPNOTSUPP : errno;
}

class PosixPendingFile final : public PendingFile {
 public:
  PosixPendingFile(int folder, std::string name, std::string_view hiddenPrefix, int fd,
                   std::string hidden)
      : folder_(folder),
        name_(std::move(name)),
        hiddenPrefix_(hiddenPrefix),
        file_(fd, true),
        hidden_(std::move(hidden)) {}
  ~PosixPendingFile() override {
    discard();
    ::close(folder_);
  }
  PosixPendingFile(const PosixPendingFile&) = delete;
  PosixPendingFile& operator=(const PosixPendingFile&) = delete;

  int write(std::string_view bytes) override { return file_.write(bytes); }
  int truncateHere() override { return file_.truncateHere(); }
  int sync() override { return file_.sync(); }
  bool writable() const override { return true; }
  int close() override {
    discard();
    return 0;
  }

  Naming closeAndName() override {
    if (done_) return {Step::close, EBADF};
    done_ = true;
    return hidden_.empty() ? nameUnnamed() : nameHidden();
  }

 private:
  void discard() noexcept {
    if (done_) return;
    done_ = true;
    (void)file_.close();
    removeHidden(hidden_);
  }

  void removeHidden(std::string& hidden) noexcept {
    if (hidden.empty()) return;
    (void)::unlinkat(folder_, hidden.c_str(), 0);
    hidden.clear();
  }

  Naming nameUnnamed() {
    struct stat own {};
    const bool known = ::fstat(file_.descriptor(), &own) == 0;
    const int error = linkUnnamed(file_.descriptor(), folder_, name_);
    if (error == 0) {
      const int closeError = file_.close();
      if (closeError == 0) return {};
      // The name goes again, if it is still this file's.
      struct stat named {};
      if (known && ::fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
          named.st_dev == own.st_dev && named.st_ino == own.st_ino) {
        (void)::unlinkat(folder_, name_.c_str(), 0);
      }
      return {Step::close, closeError};
    }
    if (!noHardLinks(error)) {
      (void)file_.close();
      return {Step::name, error};
    }
    return copyUnderName();
  }

  // A file system without hard links: the bytes go into a hidden file, which is renamed.
  Naming copyUnderName() {
    std::string hidden;
    const int copy = createHidden(folder_, hiddenPrefix_, hidden);
    if (copy < 0) {
      const int error = errno;
      (void)file_.close();
      return {Step::name, error};
    }
    const int copyError = copyAndSync(file_.descriptor(), copy);
    const int closeError = ::close(copy) == 0 ? 0 : errno;
    (void)file_.close();
    if (copyError != 0) {
      removeHidden(hidden);
      return {Step::write, copyError};
    }
    if (closeError != 0) {
      removeHidden(hidden);
      return {Step::close, closeError};
    }
    return renameHidden(hidden);
  }

  Naming nameHidden() {
    if (const int closeError = file_.close(); closeError != 0) {
      removeHidden(hidden_);
      return {Step::close, closeError};
    }
    if (::linkat(folder_, hidden_.c_str(), folder_, name_.c_str(), 0) == 0) {
      removeHidden(hidden_);
      return {};
    }
    const int error = errno;
    if (!noHardLinks(error)) {
      removeHidden(hidden_);
      return {Step::name, error};
    }
    return renameHidden(hidden_);
  }

  Naming renameHidden(std::string& hidden) {
    const int error = renameWithoutReplacing(folder_, hidden, name_);
    if (error == 0) {
      hidden.clear();
      return {};
    }
    removeHidden(hidden);
    return {Step::name, error};
  }

  int folder_;  // held open: a folder moved meanwhile still receives the file
  std::string name_;
  std::string hiddenPrefix_;
  PosixFile file_;
  std::string hidden_;  // the hidden name while the file has one; "" for a file without
  bool done_ = false;
};

}  // namespace

PendingResult createPosixPendingFile(const std::string& path, std::string_view hiddenPrefix) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const int folder = ::open(folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return {nullptr, errno};
  std::string hidden;
  int fd = openAtRetrying(folder, ".", O_TMPFILE | O_RDWR);
  if (fd < 0 && noUnnamedFiles(errno)) fd = createHidden(folder, hiddenPrefix, hidden);
  if (fd < 0) {
    const int error = errno;
    ::close(folder);
    return {nullptr, error};
  }
  try {
    return {std::make_unique<PosixPendingFile>(folder, name, hiddenPrefix, fd, hidden), 0};
  } catch (...) {
    // Memory ran out before the file took its descriptors: they and the hidden name go here.
    ::close(fd);
    if (!hidden.empty()) (void)::unlinkat(folder, hidden.c_str(), 0);
    ::close(folder);
    throw;
  }
}

}  // namespace vortanex
