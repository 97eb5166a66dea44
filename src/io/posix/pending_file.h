#pragma once

#include <string>
#include <string_view>

#include "io/file_system.h"

// Files that get their name only when complete, on a POSIX file system.
namespace vortanex {

// Holds the folder of the full path `path` open and makes a file in it without a name
// (O_TMPFILE), named at the end with linkat(), which never replaces. Where the file system
// makes no such files, the file has a hidden name of `hiddenPrefix` and six characters until
// then. Where it has no hard links, the finished bytes are copied into a hidden file that is
// renamed without replacing: onto a reservation of the name made by an exclusive create
// where the file system cannot rename without replacing. A hidden file, and a reservation
// caught in the moment of naming, are left behind by a process that is killed.
PendingResult createPosixPendingFile(const std::string& path, std::string_view hiddenPrefix);

}  // namespace vortanex
