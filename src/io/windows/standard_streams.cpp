#include <windows.h>

#include <cerrno>
#include <string>

#include "io/standard_streams.h"
#include "io/windows/file.h"
#include "io/windows/file_system.h"
#include "io/windows/text.h"

namespace vortanex {
namespace {

// Standard input: a console is read as UTF-16 and handed on as UTF-8 (a line of only
// control-Z ends the input, as at a Windows prompt); a pipe or a file byte for byte.
class HandleByteSource final : public ByteSource {
 public:
  explicit HandleByteSource(HANDLE handle) : handle_(handle) {
    DWORD mode = 0;
    console_ = ::GetConsoleMode(handle_, &mode) != 0;
  }

  long read(char* buffer, std::size_t size) override {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return 0;
    if (console_) return readConsole(buffer, size);
    DWORD count = 0;
    const DWORD wanted = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (::ReadFile(handle_, buffer, wanted, &count, nullptr)) return static_cast<long>(count);
    const DWORD error = ::GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    return -windows::errnoOf(error);
  }

 private:
  long readConsole(char* buffer, std::size_t size) {
    while (left_.empty()) {
      wchar_t wide[1024];
      DWORD count = 0;
      if (!::ReadConsoleW(handle_, wide, 1024, &count, nullptr)) return -windows::lastErrno();
      if (count == 0 || wide[0] == L'\x1a') return 0;
      left_ = windows::narrow(std::wstring_view(wide, count));
    }
    const std::size_t count = left_.copy(buffer, size);
    left_.erase(0, count);
    return static_cast<long>(count);
  }

  HANDLE handle_;
  bool console_ = false;
  std::string left_;  // converted text not yet handed on
};

}  // namespace

void prepareProcess() {
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleCP(CP_UTF8);
  // No message box for a missing disk or a failing module: a console program reports it.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

StandardStreams standardStreams() {
  return {std::make_unique<HandleByteSource>(::GetStdHandle(STD_INPUT_HANDLE)),
          std::make_unique<WindowsStream>(::GetStdHandle(STD_OUTPUT_HANDLE)),
          std::make_unique<WindowsStream>(::GetStdHandle(STD_ERROR_HANDLE))};
}

std::unique_ptr<FileSystem> systemFileSystem() {
  return std::make_unique<WindowsFileSystem>();
}

}  // namespace vortanex
