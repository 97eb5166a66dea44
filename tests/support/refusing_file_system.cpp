// Preloaded into the real program (LD_PRELOAD) to stand for a file system that lacks a
// feature. VORTANEX_REFUSE names what is refused: "links" makes link() and linkat() fail
// with EPERM, as on a file system without hard links; "unnamed" makes opening a file without
// a name (O_TMPFILE) fail with EOPNOTSUPP; "norename" makes a rename that must not replace
// (renameat2 with RENAME_NOREPLACE) fail with EINVAL, as on a FUSE file system that passes
// no rename flags. Each refusal appends a line to the file named by
// VORTANEX_REFUSE_LOG, so a test can tell that the refusals took place.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool refused(const char* what) {
  const char* list = std::getenv("VORTANEX_REFUSE");
  if (list == nullptr || std::strstr(list, what) == nullptr) return false;
  if (const char* log = std::getenv("VORTANEX_REFUSE_LOG")) {
    const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
      (void)!::write(fd, what, std::strlen(what));
      (void)!::write(fd, "\n", 1);
      ::close(fd);
    }
  }
  return true;
}

template <typename Function>
Function next(const char* symbol) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
}

int openAt(const char* symbol, int folder, const char* path, int flags, va_list rest) {
  const bool withMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  const mode_t mode = withMode ? va_arg(rest, mode_t) : 0;
  if ((flags & O_TMPFILE) == O_TMPFILE && refused("unnamed")) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return next<int (*)(int, const char*, int, ...)>(symbol)(folder, path, flags, mode);
}

}  // namespace

extern "C" {

int link(const char* from, const char* to) {
  if (refused("links")) {
    errno = EPERM;
    return -1;
  }
  return next<int (*)(const char*, const char*)>("link")(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  if (refused("links")) {
    errno = EPERM;
    return -1;
  }
  return next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from,
                                                                          toFolder, to, flags);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
  if ((flags & RENAME_NOREPLACE) != 0 && refused("norename")) {
    errno = EINVAL;
    return -1;
  }
  return next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(
      fromFolder, from, toFolder, to, flags);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int fd = openAt("openat", folder, path, flags, rest);
  va_end(rest);
  return fd;
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int fd = openAt("openat64", folder, path, flags, rest);
  va_end(rest);
  return fd;
}

}  // extern "C"
