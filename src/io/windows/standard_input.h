#pragma once

#include <memory>

#include "io/line_source.h"

// Standard input on Windows, read through its handle.
namespace vortanex::windows {

// A console is read as UTF-16 and handed on as UTF-8 (a line of only control-Z ends the
// input, as at a Windows prompt); a pipe or a file byte for byte. A handle that is missing
// or that nothing can be read from (standard input closed) is the end of input, as the
// POSIX program reads a closed standard input as /dev/null.
std::unique_ptr<ByteSource> standardInput(void* handle);

}  // namespace vortanex::windows
