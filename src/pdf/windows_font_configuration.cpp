#include <windows.h>
#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

#include "io/file_system.h"
#include "io/windows/text.h"
#include "pdf/font_configuration.h"

namespace vortanex::pdf {
namespace {

// The folder of the file this code was linked into (the PDF module, or a test program), as
// "C:\Program Files\vortanex"; empty when the system cannot tell it.
std::string ownFolder() {
  HMODULE self = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&setUpFontConfiguration), &self) == 0) {
    return {};
  }
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::string file = windows::narrow(path);
  std::size_t end = file.size();
  while (end > 0 && !isPathSeparator(file[end - 1])) --end;
  return file.substr(0, end == 0 ? 0 : end - 1);
}

std::string setUp() {
  // No configuration file is read and no cache is written: the one font the pages print
  // with, in the folder "fonts" beside the module, is all fontconfig knows.
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return "fontconfig cannot be set up";
  const std::string font = ownFolder() + "\\fonts\\DejaVuSansMono.ttf";
  FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(font.c_str()));
  if (FcConfigSetCurrent(config) != FcTrue) {
    FcConfigDestroy(config);
    return "fontconfig cannot be set up";
  }
  FcConfigDestroy(config);  // the current configuration holds its own reference
  return {};
}

}  // namespace

std::string setUpFontConfiguration() {
  static std::once_flag once;
  static std::string problem;
  std::call_once(once, [] { problem = setUp(); });
  return problem;
}

}  // namespace vortanex::pdf
