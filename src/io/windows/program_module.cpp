/*
 * Finds the running program's own file, and loads a module to look up one entry point in it;
 * problems come back as text rather than codes.
 */
#include <windows.h>

#include <string>

#include "io/program_module.h"
#include "io/windows/text.h"

namespace vortanex {

ProgramFile readProgramFile() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    // When the path does not fit, the function truncates it and returns the buffer's size. So only
    // a length below the size is complete; otherwise the buffer doubles, from 260 to 520 and on.
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(),
                                              static_cast<DWORD>(buffer.size()));
    if (length == 0) return {std::nullopt, "the program's own file: cannot be told"};
    if (length < buffer.size()) {
      buffer.resize(length);
      std::string path = windows::narrow(buffer);
      // A long-form prefix is dropped: "\\?\C:\x" gives "C:\x".
      if (path.rfind("\\\\?\\", 0) == 0) path.erase(0, 4);
      return {path, {}};
    }
    buffer.resize(buffer.size() * 2);
  }
}

void* loadModuleEntry(const std::string& path, const char* name, std::string& problem,
                      bool& loaded) {
  // Only the module's own folder and the system's are searched for what it needs.
  HMODULE module = ::LoadLibraryExW(windows::wide(path).c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                                        LOAD_LIBRARY_SEARCH_SYSTEM32);
  // `loaded` tells a module that failed to load apart from one that loaded but lacks the entry.
  loaded = module != nullptr;
  if (!loaded) {
    problem = path + ": cannot be loaded (Windows error " + std::to_string(::GetLastError()) + ")";
    return nullptr;
  }
  void* entry = reinterpret_cast<void*>(::GetProcAddress(module, name));
  if (entry == nullptr) problem = path + " is not the PDF module";
  return entry;
}

}  // namespace vortanex
