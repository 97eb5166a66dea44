#pragma once

#include <optional>
#include <string>

// The program's own file, and the modules it loads beside it.
namespace vortanex {

// The program's own file as the system tells it: its full path, or why it cannot be told.
struct ProgramFile {
  std::optional<std::string> path;
  std::string problem;  // as "/proc/self/exe: No such file or directory"
};

// POSIX: from /proc/self/exe. Windows: from GetModuleFileNameW.
ProgramFile readProgramFile();

// Loads the module at `path`, kept for the life of the process, and finds its entry `name`.
// The entry; or null, with `problem` the system's reason when the module cannot be loaded
// (`loaded` false) or "<path> is not the PDF module" when it has no such entry.
void* loadModuleEntry(const std::string& path, const char* name, std::string& problem,
                      bool& loaded);

}  // namespace vortanex
