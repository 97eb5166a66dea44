#pragma once

#include <string>
#include <string_view>

// Full paths by Windows' rules: a drive letter ("C:\reports\a.rpt") or a share
// ("\\server\share\a.rpt"), either slash taken, backslashes shown.
namespace vortanex::windows {

// The path for the wide API: dot components resolved, forward slashes turned back, and the
// "\\?\" (or "\\?\UNC\") prefix that lifts the 260-character limit; a path given in
// that long form is read as the path it is.
//   "C:\a\.\b\..\c.rpt" -> "\\?\C:\a\c.rpt"; "\\srv\share\x" -> "\\?\UNC\srv\share\x"
std::wstring longPath(std::string_view fullPath);

// 0 when Windows allows the path's last name and every folder name after the root; else
// why it refuses one: nameCharacterError for one of <>:"|?* or a control character in it,
// deviceNameError for a reserved device name ("CON", "NUL", "COM1", "COM¹", "LPT0",
// "CONIN$", also with an extension: "nul.txt"), nameEndError for a trailing dot or blank;
// devicePathError for a device form other than the long forms "\\?\C:\" and "\\?\UNC\"
// ("\\.\COM1", "\\?\Volume{...}\") (io/system_error.h).
int nameRefusal(std::string_view fullPath);

}  // namespace vortanex::windows
