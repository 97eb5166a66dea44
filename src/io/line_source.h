#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Standard input read one answer line at a time, behind a seam for tests.
namespace vortanex {

// Raw bytes: returns the count read, 0 at end of input, or -errno.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual long read(char* buffer, std::size_t size) = 0;
};

// Splits the bytes into lines. A line ends at LF, and a CR just before the LF is dropped.
// A last line without LF is still a line, and keeps a CR at its end. Only the first
// `keptLength` characters of a line are kept; the rest is read and discarded.
class LineSource {
 public:
  static constexpr std::size_t keptLength = 80;

  enum class Status { line, end, error };
  struct Result {
    Status status;
    int error = 0;  // errno for Status::error
  };

  explicit LineSource(ByteSource& bytes) : bytes_(bytes) {}
  Result readLine(std::string& line);

 private:
  bool refill();

  ByteSource& bytes_;
  char buffer_[4096];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  int error_ = 0;
};

}  // namespace vortanex
