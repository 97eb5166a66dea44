#pragma once

#include "io/output_file.h"

// Output files on Windows handles (void* here, so that no caller needs <windows.h>).
namespace vortanex {

// A file this program opened at its first byte (a new file, or an existing one to be
// replaced). Owns its handle. The program's own byte count is the write position, so a torn
// write is taken back without a system call on the normal path. A write that a console
// event cancels fails with EINTR.
class WindowsFile final : public OutputFile {
 public:
  WindowsFile(void* handle, bool writable);
  ~WindowsFile() override;
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  int write(std::string_view bytes) override;
  int truncateHere() override;
  int close() override;
  int sync() override;
  bool writable() const override { return writable_; }
  // The handle while open, null after close().
  void* handle() const { return handle_; }

 private:
  void* handle_;
  bool writable_;
  bool regular_ = false;
  long long position_ = 0;
  long long keptSize_ = 0;  // earlier content beyond this run's bytes
  bool givenUp_ = false;    // a pipe that got part of a record
};

// An inherited standard handle (standard output or standard error): a console, a pipe or a
// file that may already hold text. Not owned. A torn write to a file is taken back.
class WindowsStream final : public OutputFile {
 public:
  explicit WindowsStream(void* handle);

  int write(std::string_view bytes) override;
  int truncateHere() override { return 0; }
  int close() override { return 0; }
  bool writable() const override { return true; }
  bool terminal() const override { return console_; }

 private:
  void* handle_;
  bool regular_ = false;
  bool console_ = false;
};

}  // namespace vortanex
