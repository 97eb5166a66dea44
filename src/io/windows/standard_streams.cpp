#include <windows.h>

#include "io/standard_streams.h"
#include "io/windows/file.h"
#include "io/windows/file_system.h"
#include "io/windows/standard_input.h"

namespace vortanex {

void prepareProcess() {
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleCP(CP_UTF8);
  // No message box for a missing disk or a failing module: a console program reports it.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

StandardStreams standardStreams() {
  return {windows::standardInput(::GetStdHandle(STD_INPUT_HANDLE)),
          std::make_unique<WindowsStream>(::GetStdHandle(STD_OUTPUT_HANDLE)),
          std::make_unique<WindowsStream>(::GetStdHandle(STD_ERROR_HANDLE))};
}

std::unique_ptr<FileSystem> systemFileSystem() {
  return std::make_unique<WindowsFileSystem>();
}

}  // namespace vortanex
