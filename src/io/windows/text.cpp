/*
 * Converts text between UTF-8 and UTF-16 with the Windows code-page calls, and maps Windows error
 * codes to errno values. Each conversion calls the API twice: first with no buffer to learn the
 * output length, then again to fill a string of exactly that length. lastErrno reads the thread's
 * last error, so it must run straight after the failing Windows call, before another call can
 * replace that value.
 */
#include "io/windows/text.h"

#include <windows.h>

#include <cerrno>

namespace vortanex::windows {

std::wstring wide(std::string_view text) {
  // Empty input returns at once, because the conversion calls treat a zero input length as an
  // error rather than an empty result.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Passing the explicit size instead of -1 means the input needs no terminating null, and the
  // count excludes one, so the result ends without an extra L'\0'. For example, "añ" is three
  // UTF-8 bytes and gives a length of 2.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), length);
  return result;
}

std::string narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // This uses the same two-pass sizing as wide, counted in bytes: a single U+00F1 wide character
  // needs 2 here.
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
  return result;
}

// Codes are grouped by meaning: the not-found codes for files, paths, drives and network shares
// all give ENOENT. Any code not listed falls to EIO.
int errnoOf(unsigned long windowsError) {
  switch (windowsError) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    // An aborted operation is reported as EINTR, so callers see it as an interrupted call.
    case ERROR_OPERATION_ABORTED: return EINTR;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return ENODEV;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return EOPNOTSUPP;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_NO_UNICODE_TRANSLATION: return EILSEQ;
    default: return EIO;
  }
}

int lastErrno() {
  return errnoOf(::GetLastError());
}

}  // namespace vortanex::windows
