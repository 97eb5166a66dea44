/*
 * Reads standard input through its Windows handle. The handle's kind is chosen once, at
 * construction: a console is read as wide text through ReadConsoleW and handed on from a buffer of
 * converted text, anything else through ReadFile.
 */
#include "io/windows/standard_input.h"

#include <windows.h>

#include <string>

#include "io/windows/text.h"

namespace vortanex::windows {
namespace {

class HandleByteSource final : public ByteSource {
 public:
  explicit HandleByteSource(HANDLE handle) : handle_(handle) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so a pipe or a file takes the ReadFile
    // path.
    console_ = ::GetConsoleMode(handle_, &mode) != 0;
  }

  long read(char* buffer, std::size_t size) override {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return 0;
    if (console_) return readConsole(buffer, size);
    DWORD count = 0;
    // A request is capped at 1 GiB so that it fits a DWORD: asking for 3 GiB reads at most 1 GiB.
    const DWORD wanted = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (::ReadFile(handle_, buffer, wanted, &count, nullptr)) return static_cast<long>(count);
    switch (const DWORD error = ::GetLastError()) {
      case ERROR_BROKEN_PIPE:
      case ERROR_HANDLE_EOF:
      // A closed handle, or one that is no file to read (Wine's for a closed descriptor 0).
      case ERROR_INVALID_HANDLE:
      case ERROR_INVALID_FUNCTION:
        return 0;
      default:
        // Any other error comes back as a negative errno value.
        return -errnoOf(error);
    }
  }

 private:
  long readConsole(char* buffer, std::size_t size) {
    while (left_.empty()) {
      wchar_t wide[1024];
      DWORD count = 0;
      if (!::ReadConsoleW(handle_, wide, 1024, &count, nullptr)) return -lastErrno();
      // Zero characters, or a read starting with control-Z, end the input; anything after the
      // control-Z in that read is dropped.
      if (count == 0 || wide[0] == L'\x1a') return 0;
      left_ = narrow(std::wstring_view(wide, count));
    }
    // Text longer than the caller's buffer stays in left_ for later calls, so one UTF-8 character
    // may be split across two reads.
    const std::size_t count = left_.copy(buffer, size);
    left_.erase(0, count);
    return static_cast<long>(count);
  }

  HANDLE handle_;
  bool console_ = false;
  std::string left_;  // converted text not yet handed on
};

}  // namespace

std::unique_ptr<ByteSource> standardInput(void* handle) {
  return std::make_unique<HandleByteSource>(handle);
}

}  // namespace vortanex::windows
