/*
 * Writes outputs through Windows handles. WindowsFile covers files the program opened, and
 * WindowsStream covers inherited standard handles. Both go through writeAll. On pipes and
 * consoles, writeAll marks the main thread as blocked so that a console event can cancel the
 * write. On a disk file, a write that fails partway is cut back to where it began, but only if it
 * began at or past the earlier content.
 */
#include "io/windows/file.h"

#include <windows.h>

#include <cerrno>

#include "io/console_events.h"
#include "io/windows/console.h"
#include "io/windows/text.h"

namespace vortanex {
namespace {

bool isDisk(HANDLE handle, long long* size = nullptr) {
  if (::GetFileType(handle) != FILE_TYPE_DISK) return false;
  LARGE_INTEGER length{};
  if (!::GetFileSizeEx(handle, &length)) return false;
  if (size) *size = length.QuadPart;
  return true;
}

// Writes all the bytes; the count written before a failure in `written`. A write to a
// pipe or a console (`stalls`) that a console event cancels fails with EINTR.
int writeAll(HANDLE handle, std::string_view bytes, std::size_t& written, bool stalls) {
  written = 0;
  while (written < bytes.size()) {
    const std::size_t left = bytes.size() - written;
    // WriteFile takes a DWORD count, so large buffers go in pieces of at most 1 << 30 bytes. Three
    // such pieces cover 3 << 30 bytes.
    const DWORD piece = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD count = 0;
    if (stalls) markPipeWrite(true);
    const BOOL done = ::WriteFile(handle, bytes.data() + written, piece, &count, nullptr);
    const DWORD error = done ? 0 : ::GetLastError();
    if (stalls) markPipeWrite(false);
    if (!done) return windows::errnoOf(error);
    written += count;
    // A console event that arrives between pieces stops the write with EINTR instead of sending
    // the rest.
    if (written < bytes.size() && consoleEventArrived()) return EINTR;
  }
  return 0;
}

void takeBack(HANDLE handle, long long start) {
  LARGE_INTEGER at{};
  at.QuadPart = start;
  if (::SetFilePointerEx(handle, at, nullptr, FILE_BEGIN)) ::SetEndOfFile(handle);
}

}  // namespace

WindowsFile::WindowsFile(void* handle, bool writable) : handle_(handle), writable_(writable) {
  regular_ = isDisk(handle_, &keptSize_);
}

WindowsFile::~WindowsFile() {
  if (handle_ != nullptr) ::CloseHandle(handle_);
}

int WindowsFile::write(std::string_view bytes) {
  // Once a pipe or console has taken part of a record, every later write fails with EINTR. No
  // record follows a torn one.
  if (givenUp_) return EINTR;
  std::size_t written = 0;
  if (const int error = writeAll(handle_, bytes, written, !regular_); error != 0) {
    // Torn bytes are cut only at or past keptSize_. With keptSize_ 100 and position_ 40, they
    // overwrote old content and stay.
    if (regular_ && written > 0 && position_ >= keptSize_) takeBack(handle_, position_);
    if (!regular_ && written > 0) givenUp_ = true;
    return error;
  }
  position_ += static_cast<long long>(bytes.size());
  return 0;
}

int WindowsFile::truncateHere() {
  if (!regular_) return 0;
  LARGE_INTEGER at{};
  at.QuadPart = position_;
  if (!::SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle_)) {
    return windows::lastErrno();
  }
  keptSize_ = position_;
  return 0;
}

int WindowsFile::sync() {
  if (handle_ == nullptr || !regular_) return 0;
  return ::FlushFileBuffers(handle_) ? 0 : windows::lastErrno();
}

int WindowsFile::close() {
  if (handle_ == nullptr) return 0;
  HANDLE handle = handle_;
  handle_ = nullptr;
  return ::CloseHandle(handle) ? 0 : windows::lastErrno();
}

WindowsStream::WindowsStream(void* handle) : handle_(handle) {
  regular_ = isDisk(handle_);
  DWORD mode = 0;
  console_ = ::GetConsoleMode(handle_, &mode) != 0;
}

int WindowsStream::write(std::string_view bytes) {
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return 0;  // no such stream
  long long start = -1;
  if (regular_) {
    LARGE_INTEGER position{};
    long long size = 0;
    if (isDisk(handle_, &size) && ::SetFilePointerEx(handle_, LARGE_INTEGER{}, &position,
                                                     FILE_CURRENT)) {
      // A start before the end means the write overwrites text already there, so start stays -1
      // and it is never taken back.
      start = position.QuadPart < size ? -1 : position.QuadPart;
    }
  }
  std::size_t written = 0;
  const int error = writeAll(handle_, bytes, written, !regular_);
  if (error != 0 && written > 0 && start >= 0) takeBack(handle_, start);
  return error;
}

}  // namespace vortanex
