#pragma once

#include <string>

// What an operating system error code means, in the words of the GNU C library on both
// platforms, so that a diagnostic reads the same wherever the program runs.
namespace vortanex {

// "No such file or directory" for ENOENT, "Unknown error 9999" for a code without a text.
std::string systemErrorText(int error);

}  // namespace vortanex
