#pragma once

#include <string_view>

// A destination of bytes: a file the program opened, or an inherited console stream.
namespace vortanex {

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Hands all the bytes to the operating system; 0 or an errno value. A write that fails
  // part-way past the end of a regular file's earlier content is taken back, so the file
  // keeps only whole writes.
  virtual int write(std::string_view bytes) = 0;
  // Cuts the file off at the current write position (no-op for non-regular files).
  virtual int truncateHere() = 0;
  // Releases the file; 0 or an errno value.
  virtual int close() = 0;
  // Puts what was written on the disk; 0 or an errno value.
  virtual int sync() { return 0; }
  // False for an existing file that could only be opened for reading.
  virtual bool writable() const = 0;
  // True for a terminal, where a line may be rewritten in place.
  virtual bool terminal() const { return false; }
};

}  // namespace vortanex
