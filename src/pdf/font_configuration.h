#pragma once

#include <string>

// The fonts fontconfig knows, set up once before the first lookup: the system's own
// configuration on Linux; on Windows a configuration of the program's own that holds just the
// font shipped beside it and keeps no cache.
namespace vortanex::pdf {

// Empty when fontconfig is ready; else what is wrong, as "fontconfig cannot be set up".
std::string setUpFontConfiguration();

}  // namespace vortanex::pdf
