#pragma once

#include "io/line_source.h"
#include "io/output_file.h"

// Output files on POSIX descriptors.
namespace vortanex {

// A file this program opened at its first byte (a new file, or an existing one to be
// replaced). Owns its descriptor. The program's own byte count is the write position, so a
// torn write is taken back without a system call on the normal path. A write that a console
// event interrupts fails with EINTR; on a pipe or FIFO, what of it went in stays there.
class PosixFile final : public OutputFile {
 public:
  PosixFile(int fd, bool writable);
  ~PosixFile() override;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  int write(std::string_view bytes) override;
  int truncateHere() override;
  int close() override;
  int sync() override;
  bool writable() const override { return writable_; }
  // The descriptor while open, -1 after close().
  int descriptor() const { return fd_; }

 private:
  int fd_;
  bool writable_;
  bool regular_ = false;
  long long position_ = 0;
  // Bytes of earlier content still in the file beyond what this run wrote; a torn write
  // inside them cannot be given back.
  long long keptSize_ = 0;
  // A pipe or FIFO that got part of a record, or whose reader stalled after a console
  // event: nothing more is written to it.
  bool givenUp_ = false;
};

// A descriptor the program inherited (standard output or standard error), possibly a log
// file that already holds text, opened for appending or positioned anywhere. Not owned.
// A torn line is taken back to where its write began, read from the descriptor itself.
class PosixStream final : public OutputFile {
 public:
  explicit PosixStream(int fd);

  int write(std::string_view bytes) override;
  int truncateHere() override { return 0; }
  int close() override { return 0; }
  bool writable() const override { return true; }
  bool terminal() const override { return terminal_; }

 private:
  int fd_;
  bool regular_ = false;
  bool append_ = false;
  bool terminal_ = false;
};

// Bytes read from a file descriptor (standard input in the program).
class FdByteSource final : public ByteSource {
 public:
  explicit FdByteSource(int fd) : fd_(fd) {}
  long read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is not open, so that
// no file the program opens later takes one of their numbers.
void fillClosedStandardDescriptors();

}  // namespace vortanex
