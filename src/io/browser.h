#pragma once

#include <string>

// The user's default browser, opened at an address by a process of its own: xdg-open on
// Linux; on Windows the shell's `start` in a cmd.exe without a window, so that this process
// loads none of the shell's libraries (a console process that loads user32 is no longer told
// of a log-off or a shutdown).
namespace vortanex {

// Starts the browser's launcher at `url` (plain ASCII: "http://127.0.0.1:8517/?token=...")
// and returns at once, without waiting for it and without handing it any file but null
// standard streams; 0, or an errno value when the launcher cannot be started (ENOENT: there is
// none). Whether the browser then shows the page is the launcher's affair.
int openInBrowser(const std::string& url);

}  // namespace vortanex
