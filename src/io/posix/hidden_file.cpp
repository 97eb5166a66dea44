#include "io/posix/hidden_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace vortanex {
namespace {

constexpr mode_t newFileMode = 0666;  // narrowed by the umask

unsigned long long freshNumber(int attempt) {
  unsigned long long number = 0;
  if (::getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) return number;
  number =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<unsigned long long>(::getpid()) << 32) ^
      (static_cast<unsigned long long>(attempt) * 0x9E3779B97F4A7C15ULL);
  return number;
}

// The errors of a file system, or a kernel, that cannot rename without replacing.
bool noRenameFlags(int error) {
  return error == EINVAL || error == ENOSYS;
}

bool sameFile(const struct stat& first, const struct stat& second) {
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The name `name` in `folder` goes, if it is still the file `own`.
void removeIfOwn(int folder, const std::string& name, const struct stat& own) {
  struct stat named {};
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, own)) {
    (void)::unlinkat(folder, name.c_str(), 0);
  }
}

// The name reserved by an exclusive create, then the hidden file renamed onto it.
int renameOntoReservation(int folder, const std::string& hidden, const std::string& name) {
  const int reserved = openAtRetrying(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL);
  if (reserved < 0) return errno;
  struct stat own {};
  if (::fstat(reserved, &own) != 0) {
    // Without its identity the reservation could not be told from a file that took its
    // place: it goes at once, while it is surely this run's.
    const int error = errno;
    (void)::unlinkat(folder, name.c_str(), 0);
    ::close(reserved);
    return error;
  }
  if (::close(reserved) != 0) {
    const int error = errno;
    removeIfOwn(folder, name, own);
    return error;
  }
  // A file that replaced the reservation meanwhile is not renamed over.
  struct stat named {};
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!sameFile(named, own)) return EEXIST;
  if (::renameat(folder, hidden.c_str(), folder, name.c_str()) == 0) return 0;
  const int error = errno;
  removeIfOwn(folder, name, own);
  return error;
}

}  // namespace

int openAtRetrying(int folder, const char* name, int flags) {
  for (;;) {
    const int fd = ::openat(folder, name, flags | O_CLOEXEC, newFileMode);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

int createHidden(int folder, std::string_view prefix, std::string& name) {
  static constexpr char characters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long long number = freshNumber(attempt);
    name = prefix;
    for (int i = 0; i < 6; ++i, number /= 62) name += characters[number % 62];
    const int fd = openAtRetrying(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int copyAndSync(int from, int to) {
  char buffer[1 << 16];
  off_t offset = 0;
  for (;;) {
    const ssize_t count = ::pread(from, buffer, sizeof buffer, offset);
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (count == 0) break;
    for (ssize_t written = 0; written < count;) {
      const ssize_t n = ::write(to, buffer + written, static_cast<std::size_t>(count - written));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      written += n;
    }
    offset += count;
  }
  return ::fsync(to) == 0 ? 0 : errno;
}

int renameWithoutReplacing(int folder, const std::string& hidden, const std::string& name) {
  if (::renameat2(folder, hidden.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  return noRenameFlags(error) ? renameOntoReservation(folder, hidden, name) : error;
}

}  // namespace vortanex
