/*
 * Finds the running executable through /proc and loads a shared module, returning its named entry
 * point along with a readable problem text on failure.
 */
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include "io/program_module.h"
#include "io/system_error.h"

namespace vortanex {

ProgramFile readProgramFile() {
  static constexpr const char* self = "/proc/self/exe";
  char buffer[PATH_MAX];
  // readlink does not terminate the text, so the returned length bounds the string.
  const ssize_t length = ::readlink(self, buffer, sizeof buffer - 1);
  if (length > 0) return {std::string(buffer, static_cast<std::size_t>(length)), {}};
  // A length of 0 leaves errno unset, so ENOENT is reported instead.
  const int error = length < 0 ? errno : ENOENT;
  return {std::nullopt, std::string(self) + ": " + systemErrorText(error)};
}

void* loadModuleEntry(const std::string& path, const char* name, std::string& problem,
                      bool& loaded) {
  // RTLD_NOW resolves every symbol at load time, so a module with a missing dependency fails here.
  // The loaded flag stays true even when the entry point is missing.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  loaded = module != nullptr;
  if (!loaded) {
    problem = ::dlerror();
    return nullptr;
  }
  void* entry = ::dlsym(module, name);
  if (entry == nullptr) problem = path + " is not the PDF module";
  return entry;
}

}  // namespace vortanex
