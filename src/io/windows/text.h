#pragma once

#include <string>
#include <string_view>

// Text between the program (UTF-8) and the wide Windows API (UTF-16).
namespace vortanex::windows {

// UTF-16 of UTF-8 text; an invalid sequence becomes U+FFFD, so such a name is refused by the
// file system rather than taken for another.
std::wstring wide(std::string_view text);
// UTF-8 of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string narrow(std::wstring_view text);

// The errno value for a Windows error code: ENOENT for ERROR_FILE_NOT_FOUND, EBUSY for a
// sharing violation, EIO for a code without a better match.
int errnoOf(unsigned long windowsError);
// errnoOf(GetLastError()).
int lastErrno();

}  // namespace vortanex::windows
