#pragma once

#include <string>
#include <string_view>

// The hidden files a pending file uses on a file system that makes no files without a name
// or no hard links, and how such a file gets its name without replacing another.
namespace vortanex {

// openat() with the program's new-file mode and O_CLOEXEC, retried when a signal cuts it
// short.
int openAtRetrying(int folder, const char* name, int flags);

// A new hidden file in `folder` named `prefix` and six characters, open for reading and
// writing; -1 with errno set when it cannot be made.
int createHidden(int folder, std::string_view prefix, std::string& name);

// Copies every byte of `from` into `to` and puts them on the disk; 0 or the errno.
int copyAndSync(int from, int to);

// Renames the complete file `hidden` in `folder` to `name` there, never replacing a file of
// that name (EEXIST then); 0 or the errno. Where the file system renames only by replacing
// (RENAME_NOREPLACE refused, as on FUSE mounts that pass no rename flags), the name is first
// reserved by an exclusive create and the hidden file renamed onto that reservation of its
// own only. Killed in between, the run leaves the reservation empty; a failed rename takes
// it away again. `hidden` stays for the caller to remove when this fails.
int renameWithoutReplacing(int folder, const std::string& hidden, const std::string& name);

}  // namespace vortanex
