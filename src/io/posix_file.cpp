#include "io/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vortanex {
namespace {

// Writes all the bytes; on failure, the count written before it in `written`.
int writeAll(int fd, std::string_view bytes, std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

bool isRegular(int fd, long long* size = nullptr) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if (size) *size = static_cast<long long>(status.st_size);
  return true;
}

// Cuts a torn write off at `start` and puts the write position back there.
void takeBack(int fd, long long start) {
  if (::ftruncate(fd, static_cast<off_t>(start)) == 0) {
    ::lseek(fd, static_cast<off_t>(start), SEEK_SET);
  }
}

}  // namespace

PosixFile::PosixFile(int fd, bool writable) : fd_(fd), writable_(writable) {
  regular_ = isRegular(fd_, &keptSize_);
}

PosixFile::~PosixFile() {
  if (fd_ >= 0) ::close(fd_);
}

int PosixFile::write(std::string_view bytes) {
  std::size_t written = 0;
  if (const int error = writeAll(fd_, bytes, written); error != 0) {
    if (regular_ && written > 0 && position_ >= keptSize_) takeBack(fd_, position_);
    return error;
  }
  position_ += static_cast<long long>(bytes.size());
  return 0;
}

int PosixFile::truncateHere() {
  if (!regular_) return 0;
  while (::ftruncate(fd_, static_cast<off_t>(position_)) != 0) {
    if (errno != EINTR) return errno;
  }
  keptSize_ = position_;  // the earlier content is gone
  return 0;
}

int PosixFile::sync() {
  if (fd_ < 0 || !regular_) return 0;
  return ::fsync(fd_) == 0 ? 0 : errno;
}

int PosixFile::close() {
  if (fd_ < 0) return 0;
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

PosixStream::PosixStream(int fd) : fd_(fd) {
  regular_ = isRegular(fd_);
  const int flags = ::fcntl(fd_, F_GETFL);
  append_ = flags >= 0 && (flags & O_APPEND) != 0;
  terminal_ = ::isatty(fd_) == 1;
}

int PosixStream::write(std::string_view bytes) {
  // Where this write begins, and whether it begins at or past the end of what the file
  // held: only such a write may be taken back. Console lines are few; the two system calls
  // cost nothing that matters.
  long long start = -1;
  if (regular_) {
    long long size = 0;
    const bool known = isRegular(fd_, &size);
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (known && position >= 0) {
      start = append_ ? size : static_cast<long long>(position);
      if (start < size) start = -1;
    }
  }
  std::size_t written = 0;
  const int error = writeAll(fd_, bytes, written);
  if (error != 0 && written > 0 && start >= 0) takeBack(fd_, start);
  return error;
}

void fillClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // open() takes the lowest free number, which is `fd` itself.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace vortanex
