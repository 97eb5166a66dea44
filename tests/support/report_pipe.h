#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace vortanex::testing {

// True for the bytes of a whole PDF: its header first, its end mark last.
inline bool isCompletePdf(const std::string& bytes) {
  return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF", bytes.size() - 8) != std::string::npos;
}

// A report file that is a pipe: a run designs only as far as the pipe holds its report
// until the test reads on.
class ReportPipe {
 public:
  explicit ReportPipe(const std::string& path) {
    ::mkfifo(path.c_str(), 0600);
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~ReportPipe() { ::close(fd_); }

  // Waits for the first bytes: the run is designing then. False if none come.
  bool waitForDesign() { return readUntil(false); }
  // Reads all the rest, until the run closes its report.
  bool drain() { return readUntil(true); }

 private:
  bool readUntil(bool end) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{fd_, POLLIN, 0};
      ::poll(&ready, 1, 10);
      const ssize_t count = ::read(fd_, buffer, sizeof buffer);
      if (count > 0 && !end) return true;
      // No bytes and a hang-up: the run has opened its report and closed it again.
      if (count == 0 && (ready.revents & POLLHUP) != 0) return end;
    }
    return false;
  }

  int fd_ = -1;
};

}  // namespace vortanex::testing
