#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "io/browser.h"
#include "io/windows/text.h"

namespace vortanex {

int openInBrowser(const std::string& url) {
  // The URL is quoted for cmd.exe; the one this program prints holds no '"' nor anything
  // else cmd.exe reads inside quotes.
  if (url.find_first_of("\"%^\r\n") != std::string::npos) return EINVAL;
  std::wstring shell(MAX_PATH, L'\0');
  const UINT length = ::GetSystemDirectoryW(shell.data(), static_cast<UINT>(shell.size()));
  if (length == 0 || length >= shell.size()) return windows::lastErrno();
  shell.resize(length);
  // The launcher starts in the system's folder, so that neither it nor a browser it starts
  // keeps the user's current folder busy.
  const std::wstring folder = shell;
  shell += L"\\cmd.exe";
  // No AutoRun commands (/d); `start` takes its first quoted argument for a window title.
  std::wstring command = L"cmd.exe /d /c start \"\" \"" + windows::wide(url) + L"\"";
  std::vector<wchar_t> commandLine(command.begin(), command.end());
  commandLine.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, folder.c_str(), &startup, &process)) {
    return windows::lastErrno();
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return 0;
}

}  // namespace vortanex
