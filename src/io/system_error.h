#pragma once

#include <string>

// What an operating system error code means, in the words of the GNU C library on both
// platforms, so that a diagnostic reads the same wherever the program runs.
namespace vortanex {

// "No such file or directory" for ENOENT, "Unknown error 9999" for a code without a text.
std::string systemErrorText(int error);

// Codes of the program's own, beyond the system's, for a name Windows refuses: each is a
// file name specification error (43) whose reason systemErrorText gives in words.
inline constexpr int deviceNameError = 0x10001;     // "CON", "nul.txt", "COM1"
inline constexpr int nameCharacterError = 0x10002;  // one of <>:"|?* or a control character
inline constexpr int nameEndError = 0x10003;        // a trailing dot or blank
inline constexpr int devicePathError = 0x10004;     // "\\.\x" or "\\?\" with no drive or share

}  // namespace vortanex
