#include <cerrno>
#include <string>

#include "io/system_error.h"

namespace vortanex {

// The texts the GNU C library gives for the codes the Windows seams report (the Microsoft C
// runtime words some of them otherwise). A sharing violation is reported as EBUSY, which no
// file of the POSIX program ever gives: its text says what it means here.
std::string systemErrorText(int error) {
  switch (error) {
    case EPERM: return "Operation not permitted";
    case ENOENT: return "No such file or directory";
    case EINTR: return "Interrupted system call";
    case EIO: return "Input/output error";
    case ENXIO: return "No such device or address";
    case EBADF: return "Bad file descriptor";
    case EAGAIN: return "Resource temporarily unavailable";
    case ENOMEM: return "Cannot allocate memory";
    case EACCES: return "Permission denied";
    case EBUSY: return "The file is in use by another program";
    case EEXIST: return "File exists";
    case EXDEV: return "Invalid cross-device link";
    case ENODEV: return "No such device";
    case ENOTDIR: return "Not a directory";
    case EISDIR: return "Is a directory";
    case EINVAL: return "Invalid argument";
    case EMFILE: return "Too many open files";
    case EFBIG: return "File too large";
    case ENOSPC: return "No space left on device";
    case EROFS: return "Read-only file system";
    case EPIPE: return "Broken pipe";
    case ENAMETOOLONG: return "File name too long";
    case ENOTEMPTY: return "Directory not empty";
    case EILSEQ: return "Invalid or incomplete multibyte or wide character";
    case ECANCELED: return "Operation canceled";
    case ETIMEDOUT: return "Connection timed out";
    case EOPNOTSUPP: return "Operation not supported";
    case deviceNameError:
      return "A name in the path is one Windows keeps for a device";
    case nameCharacterError:
      return "A name in the path holds a character Windows does not allow in names";
    case nameEndError:
      return "A name in the path ends in a dot or a blank, which Windows drops";
    case devicePathError:
      return "The path is in a device form that names no drive or share";
    default: return "Unknown error " + std::to_string(error);
  }
}

}  // namespace vortanex
