/*
 * Connects the POSIX process's descriptors and file system to the program's stream types.
 * prepareProcess runs before anything opens; standardStreams then wraps descriptors 0, 1 and 2.
 */
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "io/posix/file.h"
#include "io/standard_streams.h"

namespace vortanex {

long FdByteSource::read(char* buffer, std::size_t size) {
  for (;;) {
    // A read interrupted by a signal is retried. Any other failure returns a negative errno, so it
    // never looks like a byte count.
    const ssize_t count = ::read(fd_, buffer, size);
    if (count >= 0) return static_cast<long>(count);
    if (errno != EINTR) return -errno;
  }
}

void prepareProcess() {
  fillClosedStandardDescriptors();
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

StandardStreams standardStreams() {
  return {std::make_unique<FdByteSource>(STDIN_FILENO), std::make_unique<PosixStream>(STDOUT_FILENO),
          std::make_unique<PosixStream>(STDERR_FILENO)};
}

std::unique_ptr<FileSystem> systemFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

}  // namespace vortanex
