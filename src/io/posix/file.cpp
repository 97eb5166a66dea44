#include "io/posix/file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "io/console_events.h"

namespace vortanex {
namespace {

// How long a write, once a console event has come, waits for a reader that takes nothing
// (a FIFO whose reader has stalled) before the file is given up.
constexpr int stalledReaderMilliseconds = 2000;

long long steadyNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void makeNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// A write after a console event to a descriptor of this program's own: made non-blocking,
// it takes what the reader has room for and waits for more only while the reader keeps
// taking bytes. ETIMEDOUT when the reader took nothing for stalledReaderMilliseconds.
int writeWhileEnding(int fd, std::string_view bytes, std::size_t& written) {
  makeNonBlocking(fd);
  long long deadline = steadyNow() + stalledReaderMilliseconds;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count >= 0) {
      written += static_cast<std::size_t>(count);
      deadline = steadyNow() + stalledReaderMilliseconds;
      continue;
    }
    if (errno != EAGAIN && errno != EINTR) return errno;
    const long long left = deadline - steadyNow();
    if (left <= 0) return ETIMEDOUT;
    pollfd ready{fd, POLLOUT, 0};
    ::poll(&ready, 1, static_cast<int>(left));
  }
  return 0;
}

// Writes all the bytes; on failure, the count written before it in `written`. A write that
// a console event interrupts is not taken up again: EINTR. Once the event has come, a
// descriptor of the program's own that can stall (not a regular file) is written only as
// its reader takes the bytes. Before it, such a descriptor (non-blocking) waits for room
// where an event cannot slip in between its check and the wait.
int writeAll(int fd, std::string_view bytes, std::size_t& written, bool ownedPipe = false) {
  written = 0;
  if (ownedPipe && consoleEventArrived()) return writeWhileEnding(fd, bytes, written);
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (ownedPipe && errno == EAGAIN) {
        if (waitForRoomUnlessEvent(fd)) return EINTR;
        continue;
      }
      if (errno != EINTR) return errno;
      if (consoleEventArrived()) return EINTR;
      continue;
    }
    written += static_cast<std::size_t>(count);
    if (written < bytes.size() && consoleEventArrived()) return EINTR;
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
  // A pipe or a device can stall: its writes wait for room where an event can end the wait.
  if (!regular_) makeNonBlocking(fd_);
}

PosixFile::~PosixFile() {
  if (fd_ >= 0) ::close(fd_);
}

int PosixFile::write(std::string_view bytes) {
  if (givenUp_) return EINTR;
  std::size_t written = 0;
  if (int error = writeAll(fd_, bytes, written, !regular_); error != 0) {
    if (regular_ && written > 0 && position_ >= keptSize_) takeBack(fd_, position_);
    // A pipe cannot take back what it holds: a record cut there stays the last bytes, and a
    // reader that stalled gets nothing more.
    if (!regular_ && (written > 0 || error == ETIMEDOUT)) givenUp_ = true;
    if (error == ETIMEDOUT) error = EINTR;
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
