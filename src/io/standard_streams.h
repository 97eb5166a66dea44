#pragma once

#include <memory>

#include "io/file_system.h"
#include "io/line_source.h"
#include "io/output_file.h"

// The process's own standard streams and file system, on the platform the program was built
// for; the entry is their only user.
namespace vortanex {

struct StandardStreams {
  std::unique_ptr<ByteSource> input;
  std::unique_ptr<OutputFile> output;
  std::unique_ptr<OutputFile> errorOutput;
};

// Readies the process before anything is opened. POSIX: a closed standard descriptor is
// filled with /dev/null, so the report cannot take its number, and a closed standard output
// or a file-size limit shows as a write error instead of ending the process. Windows: a
// console reads and shows UTF-8.
void prepareProcess();

StandardStreams standardStreams();
std::unique_ptr<FileSystem> systemFileSystem();

}  // namespace vortanex
