/*
 * Stands in for a browser launcher. When present, an xdg-open shell script in a scratch folder
 * records its arguments and its open descriptors next to itself, and PATH points at that folder
 * for the object's life. waitForLaunch polls for the descriptor list, and the destructor restores
 * PATH or removes it.
 */
#include "browser_stand_in.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace vortanex::testing {
namespace {

std::optional<std::string> noted(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

BrowserStandIn::BrowserStandIn(bool present) {
  if (present) {
    const std::string script = folder_.file("xdg-open");
    // The descriptor list is written under another name and then moved, so files only appears once
    // it is complete; arguments are written before it, so they are there when files is seen.
    std::ofstream(script) << "#!/bin/sh\n"
                             "noted=\"$(dirname \"$0\")\"\n"
                             "printf '%s\\n' \"$@\" > \"$noted/arguments\"\n"
                             "for f in /proc/$$/fd/*; do\n"
                             "  echo \"${f##*/} $(readlink \"$f\")\"\n"
                             "done > \"$noted/files.part\"\n"
                             "mv \"$noted/files.part\" \"$noted/files\"\n";
    ::chmod(script.c_str(), 0755);
  }
  if (const char* path = std::getenv("PATH")) savedPath_ = path;
  // /usr/bin and /bin stay on the path for the script's dirname, readlink and mv; without the
  // script, PATH holds only the folder, which has no launcher in it.
  const std::string path = present ? folder_.path() + ":/usr/bin:/bin" : folder_.path();
  ::setenv("PATH", path.c_str(), 1);
}

BrowserStandIn::~BrowserStandIn() {
  if (savedPath_) {
    ::setenv("PATH", savedPath_->c_str(), 1);
  } else {
    ::unsetenv("PATH");
  }
}

std::optional<BrowserStandIn::Launch> BrowserStandIn::waitForLaunch(
    std::chrono::milliseconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const std::optional<std::string> files = noted(folder_.file("files"));
    if (files) return Launch{noted(folder_.file("arguments")).value_or(""), *files};
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace vortanex::testing
