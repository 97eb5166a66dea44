// Preloaded into the real program (LD_PRELOAD): the first write to the FIFO whose inode
// number VORTANEX_EVENT_FIFO_INODE holds, when the FIFO has no room for it, is preceded by
// a control-C raised in the program itself. So the event comes
// after the program last looked for one and before the write that would wait for a reader,
// a moment a signal sent from outside hits only by chance.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool wouldWait(int fd, size_t count) {
  struct stat status {};
  const char* inode = std::getenv("VORTANEX_EVENT_FIFO_INODE");
  if (inode == nullptr || ::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode) ||
      status.st_ino != std::strtoull(inode, nullptr, 10)) {
    return false;
  }
  int queued = 0;
  const int size = ::fcntl(fd, F_GETPIPE_SZ);
  return size > 0 && ::ioctl(fd, FIONREAD, &queued) == 0 &&
         static_cast<size_t>(queued) + count > static_cast<size_t>(size);
}

bool raised = false;

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  if (!raised && wouldWait(fd, count)) {
    raised = true;
    ::raise(SIGINT);
  }
  using Write = ssize_t (*)(int, const void*, size_t);
  return reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"))(fd, bytes, count);
}
